// The marks over the 3D board, as the pad shows its own: a pointer at each side's last
// piece, a dashed ring where the player's piece would land, and rings joined by a line on
// the pieces of each winning line, told apart by their shapes. They are the page's, drawn
// over the canvas, whose pixels stay the window's; the game places them by the projection
// that picks a pole, so that they follow every turn of the board, and the layer's square
// view box follows the board's size as the projection does.
import { marksLayer as layer } from './elements.js';
import { FIRST, SECOND } from './game.js';

const make = (name, attributes) => {
  const shape = document.createElementNS(layer.namespaceURI, name);
  for (const [attribute, value] of Object.entries(attributes)) {
    shape.setAttribute(attribute, value);
  }
  return shape;
};
const at = (game, { pole, level }) => game.places[pole][level];

// Draws the marks of game, with each side's last piece in last, by its piece, and the place
// where the player's piece would land, next, each as { pole, level } or null.
export function show(game, last, next) {
  // Without WebGL there is no board to mark.
  if (!Module.cube4Gl) return;
  const r = game.pieceRadius;
  // Each ring and line twice, a wider one under it, so that it shows on the dark pieces,
  // the light ones and the copper alike.
  const twice = (name, kind, attributes) => ['under', ''].map(under =>
    make(name, { ...attributes, class: `${kind} ${under}`.trim() }));
  const shapes = [];
  for (const line of game.lines) {
    const centres = line.map(([pole, level]) => at(game, { pole, level }));
    shapes.push(...twice('polyline', 'won', { points: centres.join(' ') }));
    for (const [cx, cy] of centres) {
      shapes.push(...twice('circle', 'won', { cx, cy, r: r * 1.15 }));
    }
  }
  if (next !== null) {
    const [cx, cy] = at(game, next);
    shapes.push(...twice('circle', 'next', { cx, cy, r }));
  }
  for (const piece of [FIRST, SECOND]) {
    if (last[piece] === undefined) continue;
    const [x, y] = at(game, last[piece]);
    const tip = x - r * 1.1;
    shapes.push(make('path', { class: 'last',
      d: `M${tip} ${y}l${-r * 0.8} ${-r * 0.5}v${r}z` }));
  }
  layer.replaceChildren(...shapes);
}
