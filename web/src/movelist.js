// The move list one walks: each move a button that shows the position after
// it, the one shown marked as current; the arrow keys step, Home and End go
// to the start and the end. A reviewed game's moves carry their marks.
import { Chess } from 'chess.js';

export class MoveList {
  // `list` is the <ol>; onGo(ply) asks to show the position at that ply.
  constructor(list, onGo) {
    this.list = list;
    this.onGo = onGo;
    this.record = null;
    list.addEventListener('click', (event) => {
      const move = event.target.closest('.san');
      if (move) onGo(Number(move.dataset.ply));
    });
    document.addEventListener('keydown', (event) => this.key(event));
    // The same steps as buttons, for a touch screen.
    const steps = { 'walk-first': () => 0, 'walk-back': (p) => p - 1, 'walk-on': (p) => p + 1, 'walk-last': () => Infinity };
    for (const [id, step] of Object.entries(steps)) {
      document.getElementById(id).addEventListener('click', () => this.step(step(this.record?.ply ?? 0)));
    }
  }

  step(ply) {
    if (!this.record) return;
    const target = Math.max(0, Math.min(this.record.length, ply));
    if (target !== this.record.ply) this.onGo(target);
  }

  // The keys walk the game unless the person is typing or choosing.
  key(event) {
    if (!this.record || event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.target.closest?.('input, textarea, select, dialog')) return;
    const steps = {
      ArrowLeft: this.record.ply - 1,
      ArrowRight: this.record.ply + 1,
      Home: 0,
      End: this.record.length,
    };
    if (!(event.key in steps)) return;
    event.preventDefault();
    this.step(steps[event.key]);
  }

  // Draws the record's moves; marks[ply] (the ply after the move), when
  // given, is the move's mark ({ name, glyph }).
  render(record, marks = []) {
    this.record = record;
    // A person walking the list from the keyboard keeps their place in it.
    const focused = this.list.contains(document.activeElement);
    const firstNumber = new Chess(record.setup).moveNumber();
    const items = [];
    let item = null;
    record.moves.forEach((move, i) => {
      if (!item || move.color === 'w') {
        item = document.createElement('li');
        item.value = Math.floor((i + (record.moves[0].color === 'b' ? 1 : 0)) / 2) + firstNumber;
        items.push(item);
        if (move.color === 'b') item.append(gap());
      }
      const button = moveButton(move, i + 1, i + 1 === record.ply, marks[i + 1]);
      // One move of the list is a Tab stop: the one shown (the first at the start).
      button.querySelector('button').tabIndex = i + 1 === Math.max(1, record.ply) ? 0 : -1;
      item.append(button);
    });
    this.list.replaceChildren(...items);
    const atStart = record.ply === 0;
    const atEnd = record.atEnd();
    for (const [id, off] of [['walk-first', atStart], ['walk-back', atStart], ['walk-on', atEnd], ['walk-last', atEnd]]) {
      document.getElementById(id).disabled = off;
    }
    if (focused) this.list.querySelector('button[tabindex="0"]')?.focus({ preventScroll: true });
    if (record.atEnd()) this.list.scrollTop = this.list.scrollHeight;
    else this.scrollTo(this.list.querySelector('[aria-current]'));
  }

  // Scrolls the list alone (not the page) so that `element` shows.
  scrollTo(element) {
    if (!element) return;
    const list = this.list.getBoundingClientRect();
    const box = element.getBoundingClientRect();
    if (box.top < list.top) this.list.scrollTop -= list.top - box.top;
    else if (box.bottom > list.bottom) this.list.scrollTop += box.bottom - list.bottom;
  }
}

function gap() {
  const span = document.createElement('span');
  span.className = 'gap';
  span.textContent = '…';
  return span;
}

function moveButton(move, ply, current, mark) {
  const cell = document.createElement('span');
  cell.className = 'move';
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'san';
  button.dataset.ply = String(ply);
  button.textContent = move.san;
  if (current) button.setAttribute('aria-current', 'true');
  cell.append(button);
  if (mark) {
    const glyph = document.createElement('span');
    glyph.className = `mark ${mark.name}`;
    glyph.textContent = mark.glyph;
    glyph.title = mark.name;
    cell.classList.add(mark.name);
    cell.append(glyph);
    button.setAttribute('aria-label', `${move.san}, ${mark.name}`);
  }
  return cell;
}
