// The evaluation graph of a reviewed game: White's expected score after
// each ply (White's share filled from the bottom, the middle line an equal
// game), the marked moves as dots in their colour, the ply shown as a
// line; a click goes to the nearest ply.
import { whiteShare } from './assessment.js';

const SVG = 'http://www.w3.org/2000/svg';
const WIDTH = 600;
const HEIGHT = 120;

function node(name, attributes) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  return element;
}

// A dot at the top or bottom edge (a mate) is drawn whole.
function dotY(y) {
  return Math.max(5, Math.min(HEIGHT - 5, y));
}

export class EvalGraph {
  // `svg` is the <svg> element; onGo(ply) asks to show that ply.
  constructor(svg, onGo) {
    this.svg = svg;
    this.plies = 0;
    svg.setAttribute('viewBox', `0 0 ${WIDTH} ${HEIGHT}`);
    svg.setAttribute('preserveAspectRatio', 'none');
    svg.addEventListener('click', (event) => {
      if (this.plies === 0) return;
      const box = svg.getBoundingClientRect();
      const ply = Math.round(((event.clientX - box.left) / box.width) * this.plies);
      onGo(Math.max(0, Math.min(this.plies, ply)));
    });
  }

  x(ply) {
    return this.plies ? (ply / this.plies) * WIDTH : 0;
  }

  y(score) {
    return HEIGHT * (1 - whiteShare(score));
  }

  // Draws the scores of entries[0..plies] (undefined where not searched),
  // the marks, and the ply shown.
  render(entries, marks, currentPly) {
    this.plies = Math.max(1, entries.length - 1);
    const points = [];
    entries.forEach((entry, ply) => {
      if (entry?.score) points.push([this.x(ply), this.y(entry.score)]);
    });
    const parts = [node('rect', { class: 'graph-black', x: 0, y: 0, width: WIDTH, height: HEIGHT })];
    if (points.length) {
      const last = points[points.length - 1];
      const outline = points.map(([x, y]) => `${x.toFixed(1)},${y.toFixed(1)}`).join(' ');
      parts.push(
        node('polygon', { class: 'graph-white', points: `${points[0][0]},${HEIGHT} ${outline} ${last[0]},${HEIGHT}` }),
        node('polyline', { class: 'graph-line', points: outline }),
      );
    }
    parts.push(node('line', { class: 'graph-middle', x1: 0, y1: HEIGHT / 2, x2: WIDTH, y2: HEIGHT / 2 }));
    const x = this.x(currentPly);
    parts.push(node('line', { class: 'graph-current', x1: x, y1: 0, x2: x, y2: HEIGHT }));
    marks.forEach((mark, ply) => {
      if (mark && entries[ply]?.score)
        parts.push(node('circle', { class: `graph-mark ${mark.name}`, cx: this.x(ply), cy: dotY(this.y(entries[ply].score)), r: 4 }));
    });
    this.svg.replaceChildren(...parts);
  }
}
