// Reading games from PGN text: a file or a paste may hold several games,
// each its tag pairs then its moves; chess.js reads one game at a time.
import { Chess } from 'chess.js';
import { Record } from './record.js';

const TAG = /^\s*\[\w+\s+".*"\]\s*$/;

// The games of a PGN text, each its own text: a tag pair after moves begins
// the next game.
export function splitGames(text) {
  const games = [];
  let current = [];
  let inMoves = false;
  for (const line of text.replace(/\r\n?/g, '\n').split('\n')) {
    if (TAG.test(line) && inMoves) {
      games.push(current.join('\n'));
      current = [];
      inMoves = false;
    }
    if (!TAG.test(line) && line.trim() !== '') inMoves = true;
    current.push(line);
  }
  if (current.some((line) => line.trim() !== '')) games.push(current.join('\n'));
  return games;
}

// What a person sees of a game in the list to choose from.
export function gameTitle(text, index) {
  const tag = (name) => new RegExp(`^\\s*\\[${name}\\s+"(.*)"\\]`, 'm').exec(text)?.[1];
  const players = [tag('White'), tag('Black')].filter((name) => name && name !== '?').join(' – ');
  const details = [tag('Event'), tag('Date'), tag('Result')].filter((v) => v && !/^[?.*]+$/.test(v));
  return [`${index + 1}.`, players || 'Game', details.length ? `(${details.join(', ')})` : '']
    .filter(Boolean)
    .join(' ');
}

// A game's PGN text read into a record, or chess.js's reason it cannot be.
export function readGame(text) {
  const game = new Chess();
  try {
    game.loadPgn(text);
  } catch (error) {
    return { error: error.message };
  }
  try {
    return { record: Record.fromChess(game) };
  } catch (error) {
    return { error: error.message };
  }
}
