// A link that shows the game, or the position, when opened: it rides in
// the address's fragment (after #), which a static host never sees, as
//   #moves=e2e4,e7e5&ply=1           a game from the start, shown at ply 1
//   #fen=<FEN>&moves=...&ply=...      a game from a set-up position
//   #fen=<FEN>                        a position alone
import { Record, START } from './record.js';

export function linkFragment(record) {
  const params = new URLSearchParams();
  if (record.setup !== START) params.set('fen', record.setup);
  if (record.length) {
    params.set('moves', record.uciMoves(record.length).join(','));
    if (!record.atEnd()) params.set('ply', String(record.ply));
  }
  const text = params.toString();
  return text ? `#${text}` : '';
}

// The record a fragment describes; null when it describes none, or a
// position that is not one (the page then starts as usual).
export function recordFromFragment(fragment) {
  const params = new URLSearchParams(fragment.replace(/^#/, ''));
  if (!params.has('fen') && !params.has('moves')) return null;
  const moves = (params.get('moves') || '').split(',').filter(Boolean);
  const ply = params.has('ply') ? Number(params.get('ply')) : moves.length;
  try {
    return Record.fromUci(params.get('fen') || START, moves, Number.isInteger(ply) ? ply : moves.length);
  } catch {
    return null;
  }
}

// Puts the link to `record` in the page's address; returns the address.
export function putLinkInAddress(record) {
  const url = location.href.split('#')[0] + linkFragment(record);
  history.replaceState(null, '', url);
  return url;
}

// Once the game moves on from the link in the address, the address drops it.
export function forgetStaleLink(record) {
  if (!location.hash) return;
  const linked = recordFromFragment(location.hash);
  if (!linked || linkFragment(linked) !== linkFragment(record)) history.replaceState(null, '', location.href.split('#')[0]);
}
