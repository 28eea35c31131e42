// The natural pace of a weakened Quor: at a strength level its search is
// over in a few milliseconds, and a reply that lands at once feels like a
// machine. So Quor takes a while, as a person at the board would. An
// engine that offers the check option "Human Pace" keeps that pace itself
// on a clock or a time per move (not under a depth limit), and the page
// only sets the option; otherwise the page waits.

export const HUMAN_PACE_OPTION = 'Human Pace';

export function offersHumanPace(options) {
  return options.some((o) => o.name === HUMAN_PACE_OPTION && o.type === 'check');
}

// The "setoption" line that sets the engine's own pace, or null when the
// engine has none.
export function paceOption(options, paceOn) {
  return offersHumanPace(options) ? `setoption name ${HUMAN_PACE_OPTION} value ${paceOn ? 'true' : 'false'}` : null;
}

// Whether the page itself waits before Quor's move: at a level with the
// pace on, unless the engine keeps it (it does on a timed search).
export function pageWaits(options, { atLevel, paceOn, timed }) {
  return atLevel && paceOn && !(timed && offersHumanPace(options));
}

// How long Quor takes over a move when the page keeps the pace, in ms: a
// few hundred milliseconds to a couple of seconds, about a sixtieth of the
// time left on its clock (a person with a minute left moves faster than
// one with ten), a second without a clock; `chance` (0..1) spreads it,
// so that not every move takes the same time.
export const PACE_MIN_MS = 300;
export const PACE_MAX_MS = 2000;

export function paceMs(clockLeftMs, chance) {
  const typical = clockLeftMs === null ? 1000 : clockLeftMs / 60;
  const spread = typical * (0.6 + 0.8 * chance);
  return Math.round(Math.min(PACE_MAX_MS, Math.max(PACE_MIN_MS, spread)));
}
