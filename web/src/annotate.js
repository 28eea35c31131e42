// The reviewed game as PGN: after each move its mark (?!, ?, ??) and the
// score of the position it led to as a comment; after a marked move, Quor's
// better move and its line as a variation. chess.js writes the tags but no
// variations, so the moves are written here.
import { lineMoves } from './lines.js';
import { shortScore } from './assessment.js';

const VARIATION_MOVES = 4; // the better move and Quor's line after it, so far

// The text of the moves of `record`, annotated from the review's entries
// (one per ply) and marks (one per ply after a move); `result` ends it.
export function annotatedMovetext(record, entries, marks, result) {
  const tokens = [];
  let needNumber = true; // a Black move after a comment or a variation is numbered again
  record.moves.forEach((move, i) => {
    const ply = i + 1;
    const number = Number(move.before.split(' ')[5]);
    if (move.color === 'w') tokens.push(`${number}.`);
    else if (needNumber) tokens.push(`${number}...`);
    const mark = marks[ply];
    tokens.push(move.san + (mark ? mark.glyph : ''));
    needNumber = false;
    const score = entries[ply]?.score;
    if (score) {
      tokens.push(`{ ${shortScore(score)}${mark ? ` ${capitalised(mark.name)}.` : ''} }`);
      needNumber = true;
    }
    const better = entries[ply - 1];
    if (mark && better?.pv?.length) {
      const line = lineMoves(move.before, better.pv.slice(0, VARIATION_MOVES));
      const text = line.map((m) => m.text).join(' ');
      const betterScore = better.score ? ` { ${shortScore(better.score)} }` : '';
      if (line.length) tokens.push(`( ${text}${betterScore} )`);
      needNumber = true;
    }
  });
  tokens.push(result);
  return wrap(tokens);
}

function capitalised(word) {
  return word[0].toUpperCase() + word.slice(1);
}

// Lines of at most 79 characters, broken between tokens (a comment or a
// variation is several tokens of its own words).
function wrap(tokens) {
  const words = tokens.join(' ').split(' ');
  const lines = [];
  let line = '';
  for (const word of words) {
    if (line && line.length + 1 + word.length > 79) {
      lines.push(line);
      line = word;
    } else {
      line = line ? `${line} ${word}` : word;
    }
  }
  if (line) lines.push(line);
  return lines.join('\n');
}

// The tag pairs of a PGN text (the lines before its moves).
export function tagSection(pgn) {
  return pgn
    .split('\n')
    .filter((line) => /^\[\w+ ".*"\]$/.test(line))
    .join('\n');
}
