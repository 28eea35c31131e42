// The engine's lines as the page shows them: one per "multipv" number, each
// its score and its moves in standard notation, numbered; a click on a move
// of a line asks to play the line up to that move.
import { Chess } from 'chess.js';
import { shortScore, spokenScore, whiteScore } from './assessment.js';
import { uciToMove } from './record.js';

// The moves of a line of UCI moves from `fen`, each with its text ("12.
// Nxe5", "12... Nxe5" for the first move of Black, "Nxe5"); the line ends
// before a move that is not legal.
export function lineMoves(fen, uciMoves) {
  const board = new Chess(fen);
  const moves = [];
  for (const uci of uciMoves) {
    const number = board.moveNumber();
    const white = board.turn() === 'w';
    let move;
    try {
      move = board.move(uciToMove(uci));
    } catch {
      break;
    }
    let text = move.san;
    if (white) text = `${number}. ${move.san}`;
    else if (moves.length === 0) text = `${number}... ${move.san}`;
    moves.push({ uci, san: move.san, text });
  }
  return moves;
}

// The "multipv" number of an info line; 1 when it has none.
export function lineNumber(infoLine) {
  const match = /\bmultipv (\d+)\b/.exec(infoLine);
  return match ? Number(match[1]) : 1;
}

export class Lines {
  // `list` is the <ol> the lines go in; onPlay(fen, uciMoves) hears a click
  // on a line's move, with the line up to that move.
  constructor(list, onPlay) {
    this.list = list;
    this.lines = [];
    this.fen = null;
    this.clickable = false;
    list.addEventListener('click', (event) => {
      const target = event.target.closest('.line-move');
      if (!target || !this.clickable) return;
      const line = this.lines[Number(target.dataset.line)];
      onPlay(this.fen, line.uci.slice(0, Number(target.dataset.index) + 1));
    });
  }

  clear() {
    this.lines = [];
    this.fen = null;
    this.render();
  }

  // Takes an info line's fields (depth, score, pv) for the position `fen`.
  update(number, info, fen) {
    if (fen !== this.fen) this.clear();
    this.fen = fen;
    const score = whiteScore(info.score, fen.split(' ')[1] === 'w');
    this.lines[number - 1] = { score, uci: info.pv, moves: lineMoves(fen, info.pv) };
    this.render();
  }

  // The first move and score of each line, best first.
  best() {
    return this.lines.filter(Boolean).map((line) => ({ uci: line.uci[0], score: line.score }));
  }

  setClickable(clickable) {
    this.clickable = clickable;
    this.list.classList.toggle('clickable', clickable);
  }

  // An empty first line stands while there is none, so that the list keeps
  // its place.
  render() {
    const shown = this.lines.length ? this.lines : [null];
    const items = shown.map((line, i) => {
      const item = document.createElement('li');
      const score = document.createElement('span');
      score.className = 'line-score';
      score.textContent = shortScore(line?.score);
      score.title = spokenScore(line?.score);
      const moves = document.createElement('span');
      moves.className = 'line-moves';
      // The best line's moves are the page's "pv".
      if (i === 0) moves.id = 'pv';
      (line?.moves || []).forEach((move, j) => {
        if (j > 0) moves.append(' ');
        const span = document.createElement('span');
        span.className = 'line-move';
        span.dataset.line = String(i);
        span.dataset.index = String(j);
        span.textContent = move.text;
        moves.append(span);
      });
      item.append(score, ' ', moves);
      return item;
    });
    this.list.replaceChildren(...items);
  }
}
