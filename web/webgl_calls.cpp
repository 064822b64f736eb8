// The calls into the page that draw: WebGL on the canvas's context, Module.cube4Gl, or
// nothing where the page has none. gl_subset.cpp makes them; web/page.hpp lists them.
#include <emscripten/emscripten.h>

#include "web/page.hpp"

// The page has no context where the browser has no WebGL: then nothing is drawn. The vertex
// shader lights each vertex, transformed already, as GL 1.1 does for directional lights (the
// scene has no other kind), a viewer at infinity, one-sided lighting and the light model's
// ambient of 0.2. A zero vector (a light with no direction, or the halfway vector of a light
// from straight behind) stays zero, where GLSL's normalize would be undefined and spoil the
// vertex's colour.
EM_JS(void, webglSetUp, (int floatsPerVertex, int lightCount), {
    const gl = Module.cube4Gl;
    if (!gl) return;
    const program = gl.createProgram();
    function attach(type, source) {
        const shader = gl.createShader(type);
        gl.shaderSource(shader, source);
        gl.compileShader(shader);
        gl.attachShader(program, shader);
    }
    const names = [ "position", "normal", "ambient", "diffuse", "specular" ];
    attach(gl.VERTEX_SHADER,
           [
               "#define LIGHTS " + 4 * lightCount,
               "attribute vec4 " + names.join(", ") + ";",
               "uniform vec4 lights[LIGHTS];",
               "varying vec4 v;",
               "vec3 unit(vec3 u) { return dot(u, u) > 0.0 ? normalize(u) : u; }",
               "void main() {",
               "  gl_Position = position;",
               "  vec3 c = 0.2 * ambient.rgb;",
               "  for (int i = 0; i < LIGHTS; i += 4) {",
               "    vec3 l = unit(lights[i].xyz);",
               "    vec3 h = unit(l + vec3(0.0, 0.0, 1.0));",
               "    float d = max(dot(normal.xyz, l), 0.0);",
               "    float s = d > 0.0 ? pow(max(dot(normal.xyz, h), 0.0), normal.w) : 0.0;",
               "    c += lights[i + 1].rgb * ambient.rgb + d * lights[i + 2].rgb * diffuse.rgb +",
               "         s * lights[i + 3].rgb * specular.rgb;",
               "  }",
               "  v = vec4(clamp(c, 0.0, 1.0), clamp(diffuse.a, 0.0, 1.0));",
               "}",
           ]
               .join("\n"));
    attach(gl.FRAGMENT_SHADER,
           "precision highp float; varying vec4 v; void main() { gl_FragColor = v; }");
    gl.linkProgram(program);
    gl.useProgram(program);
    Module.cube4GlLights = gl.getUniformLocation(program, "lights");
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, gl.createBuffer());
    for (let i = 0; i < names.length; ++i) {
        const at = gl.getAttribLocation(program, names[i]);
        gl.enableVertexAttribArray(at);
        gl.vertexAttribPointer(at, 4, gl.FLOAT, false, floatsPerVertex * 4, i * 16);
    }
});

// Each light as four vectors: its direction in eye coordinates, then its ambient, diffuse
// and specular colours, which are black where it is off.
EM_JS(void, webglLights, (const float* lights, int floatCount), {
    const gl = Module.cube4Gl;
    if (gl)
        gl.uniform4fv(Module.cube4GlLights,
                      HEAPF32.subarray(lights >> 2, (lights >> 2) + floatCount));
});

EM_JS(void, webglClear, (float r, float g, float b, float a, int colour, int depth), {
    const gl = Module.cube4Gl;
    if (!gl) return;
    gl.clearColor(r, g, b, a);
    gl.clear((colour ? gl.COLOR_BUFFER_BIT : 0) | (depth ? gl.DEPTH_BUFFER_BIT : 0));
});

EM_JS(void, webglViewport, (int x, int y, int width, int height), {
    if (Module.cube4Gl) Module.cube4Gl.viewport(x, y, width, height);
});

// Each vertex once and the triangles as their indices: a sphere shares each vertex among
// six triangles, and the page uploads a sixth of the bytes that it would for each triangle's
// own vertices.
EM_JS(void, webglTriangles,
      (const float* vertices, int floatCount, const uint16_t* triangles, int indexCount,
       int depthTest),
      {
          const gl = Module.cube4Gl;
          if (!gl) return;
          if (depthTest)
              gl.enable(gl.DEPTH_TEST);
          else
              gl.disable(gl.DEPTH_TEST);
          gl.bufferData(gl.ARRAY_BUFFER,
                        HEAPF32.subarray(vertices >> 2, (vertices >> 2) + floatCount),
                        gl.STREAM_DRAW);
          gl.bufferData(gl.ELEMENT_ARRAY_BUFFER,
                        HEAPU16.subarray(triangles >> 1, (triangles >> 1) + indexCount),
                        gl.STREAM_DRAW);
          gl.drawElements(gl.TRIANGLES, indexCount, gl.UNSIGNED_SHORT, 0);
      });
