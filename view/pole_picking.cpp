#include "view/pole_picking.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "view/board_geometry.hpp"
#include "view/view_control.hpp"

namespace {

constexpr double DEGREE = 3.14159265358979323846 / 180.0;

struct Vec3 {
    double x, y, z;
};

// World to eye coordinates: turned about the vertical axis, then about the screen's
// horizontal axis, as the scene is drawn. The viewer looks along -z.
class View {
public:
    View(double angleX, double angleY)
        : cx_(std::cos(angleX * DEGREE)),
          sx_(std::sin(angleX * DEGREE)),
          cy_(std::cos(angleY * DEGREE)),
          sy_(std::sin(angleY * DEGREE)) {}

    Vec3 toEye(const Vec3& w) const {
        const double x = w.x * cy_ + w.z * sy_;
        const double z = -w.x * sy_ + w.z * cy_;
        return {x, w.y * cx_ - z * sx_, w.y * sx_ + z * cx_};
    }

    Vec3 toWorld(const Vec3& e) const {
        const double y = e.y * cx_ + e.z * sx_;
        const double z = -e.y * sx_ + e.z * cx_;
        return {e.x * cy_ - z * sy_, y, e.x * sy_ + z * cy_};
    }

private:
    double cx_, sx_, cy_, sy_;
};

// The window as the projection shows it: its shorter side spans the projection's span, and
// its centre is the eye's axis.
class WindowMap {
public:
    WindowMap(double width, double height)
        : width_(width), height_(height), unitsPerPixel_(2 * HALF_SPAN / std::min(width, height)) {}

    double toUnits(double length) const { return length * unitsPerPixel_; }
    double eyeX(double x) const { return (x - width_ / 2) * unitsPerPixel_; }
    double eyeY(double y) const { return (height_ / 2 - y) * unitsPerPixel_; }
    WindowPoint toWindow(const Vec3& eye) const {
        return {width_ / 2 + eye.x / unitsPerPixel_, height_ / 2 - eye.y / unitsPerPixel_};
    }

private:
    double width_, height_, unitsPerPixel_;
};

// Eye depth of the front face of the box from low to high on the line of sight through
// (ex, ey), or -infinity where the line misses the box.
double boxDepth(const View& view, double ex, double ey, const Vec3& low, const Vec3& high) {
    const Vec3 origin = view.toWorld({ex, ey, 0});
    const Vec3 along = view.toWorld({0, 0, 1});
    double near = -std::numeric_limits<double>::infinity();
    double far = std::numeric_limits<double>::infinity();
    const double o[3] = {origin.x, origin.y, origin.z};
    const double d[3] = {along.x, along.y, along.z};
    const double lows[3] = {low.x, low.y, low.z};
    const double highs[3] = {high.x, high.y, high.z};
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-12) {
            if (o[k] < lows[k] || o[k] > highs[k]) return -std::numeric_limits<double>::infinity();
            continue;
        }
        const double t0 = (lows[k] - o[k]) / d[k];
        const double t1 = (highs[k] - o[k]) / d[k];
        near = std::max(near, std::min(t0, t1));
        far = std::min(far, std::max(t0, t1));
    }
    return near <= far ? far : -std::numeric_limits<double>::infinity();
}

// A pole or piece under the point: how far outside the shape the point lies (0 inside) and
// the depth of the shape there, larger nearer the viewer.
struct Hit {
    Pole pole;
    double outside;
    double depth;
};

bool better(const Hit& a, const Hit& b) {
    if (a.outside != b.outside) return a.outside < b.outside;
    return a.depth > b.depth;
}

}  // namespace

std::optional<Pole> poleAt(const Board& cells, double angleX, double angleY, double x, double y,
                           double width, double height, double tolerance) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const WindowMap window(width, height);
    const double ex = window.eyeX(x);
    const double ey = window.eyeY(y);
    const double reach = window.toUnits(tolerance);
    const View view(angleX, angleY);
    const double hidden = boxDepth(view, ex, ey, {-SLAB_HALF_WIDTH, SLAB_BOTTOM, -SLAB_HALF_WIDTH},
                                   {SLAB_HALF_WIDTH, SLAB_TOP, SLAB_HALF_WIDTH});

    std::optional<Hit> best;
    const auto consider = [&](const Hit& hit) {
        if (hit.outside > reach || hit.depth < hidden) return;
        if (!best || better(hit, *best)) best = hit;
    };
    for (int row = 0; row < BOARD_SIZE; ++row) {
        for (int col = 0; col < BOARD_SIZE; ++col) {
            const Pole pole{row, col};
            const double px = poleCentre(row), pz = poleCentre(col);
            const double front =
                boxDepth(view, ex, ey, {px - POLE_HALF_WIDTH, POLE_BOTTOM, pz - POLE_HALF_WIDTH},
                         {px + POLE_HALF_WIDTH, POLE_TOP, pz + POLE_HALF_WIDTH});
            if (front > -std::numeric_limits<double>::infinity()) {
                consider({pole, 0, front});
            } else {
                // Missed: how far the point lies outside the pole's width about its axis, at
                // the axis's depth; never 0, which only what is drawn there is.
                const Vec3 bottom = view.toEye({px, POLE_BOTTOM, pz});
                const Vec3 top = view.toEye({px, POLE_TOP, pz});
                const double ax = top.x - bottom.x, ay = top.y - bottom.y;
                const double length2 = ax * ax + ay * ay;
                const double s =
                    length2 > 0
                        ? std::clamp(((ex - bottom.x) * ax + (ey - bottom.y) * ay) / length2, 0.0,
                                     1.0)
                        : 1.0;
                const double distance = std::hypot(ex - bottom.x - s * ax, ey - bottom.y - s * ay);
                consider({pole,
                          std::max(distance - POLE_HALF_WIDTH, std::numeric_limits<double>::min()),
                          bottom.z + s * (top.z - bottom.z)});
            }
            for (int level = 0; level < BOARD_SIZE; ++level) {
                if (cells[cellIndex(row, col, level)] == EMPTY_CELL) continue;
                const Vec3 centre = view.toEye({px, pieceHeight(level), pz});
                const double d = std::hypot(ex - centre.x, ey - centre.y);
                const double depth =
                    std::sqrt(std::max(0.0, SPHERE_RADIUS * SPHERE_RADIUS - d * d));
                consider({pole, std::max(0.0, d - SPHERE_RADIUS), centre.z + depth});
            }
        }
    }
    if (!best) return std::nullopt;
    return best->pole;
}

WindowPoint pieceInWindow(double angleX, double angleY, int row, int col, int level, double width,
                          double height) {
    return WindowMap(width, height)
        .toWindow(
            View(angleX, angleY).toEye({poleCentre(row), pieceHeight(level), poleCentre(col)}));
}

double pieceRadiusInWindow(double width, double height) {
    return SPHERE_RADIUS / WindowMap(width, height).toUnits(1);
}
