// The game's two clocks: a base time and an increment per move (Fischer),
// the side to move's clock running. The time is read from a monotonic
// clock (performance.now), so a change of the system time does not move it.

// The time controls the page offers: minutes for the game, seconds added
// after each move.
export const TIME_CONTROLS = [
  { id: 'none', label: 'No clock' },
  { id: '3+2', label: '3 + 2', baseMs: 3 * 60000, incrementMs: 2000 },
  { id: '5+3', label: '5 + 3', baseMs: 5 * 60000, incrementMs: 3000 },
  { id: '10+5', label: '10 + 5', baseMs: 10 * 60000, incrementMs: 5000 },
  { id: '15+10', label: '15 + 10', baseMs: 15 * 60000, incrementMs: 10000 },
];

export function timeControl(id) {
  return TIME_CONTROLS.find((c) => c.id === id) || TIME_CONTROLS[0];
}

export class GameClock {
  // control: one of TIME_CONTROLS with a base time; now(): milliseconds.
  constructor(control, now = () => performance.now()) {
    this.control = control;
    this.now = now;
    this.leftMs = { white: control.baseMs, black: control.baseMs };
    this.running = null; // the side whose clock runs, or null
    this.since = 0; // when the running clock last started
  }

  // The time a side has left now, never below zero.
  remaining(side) {
    const spent = this.running === side ? this.now() - this.since : 0;
    return Math.max(0, this.leftMs[side] - spent);
  }

  flagged(side) {
    return this.remaining(side) <= 0;
  }

  start(side) {
    this.pause();
    this.running = side;
    this.since = this.now();
  }

  // Stops the running clock, keeping what it had left.
  pause() {
    if (!this.running) return;
    this.leftMs[this.running] = this.remaining(this.running);
    this.running = null;
  }

  // A side has moved: its clock stops, gains the increment, and the other
  // side's starts. A side whose time ran out gains nothing.
  moved(side) {
    const left = this.remaining(side);
    this.pause();
    this.leftMs[side] = left > 0 ? left + this.control.incrementMs : 0;
    this.start(side === 'white' ? 'black' : 'white');
  }

  // The clock as plain data for the browser's storage, and back.
  save() {
    return { id: this.control.id, white: this.remaining('white'), black: this.remaining('black') };
  }

  static restore(saved, now) {
    const control = timeControl(saved && saved.id);
    if (!control.baseMs) return null;
    const clock = new GameClock(control, now);
    clock.leftMs = { white: Number(saved.white), black: Number(saved.black) };
    return clock;
  }
}

// A clock reading as players read it: minutes and seconds, and tenths in
// the last ten seconds. Whole seconds are rounded up, so that a clock
// shows 3:00 until a second has gone, and 0:00.0 only when it has fallen.
export function clockText(ms) {
  if (ms < 10000) {
    const tenths = Math.ceil(ms / 100);
    return tenths >= 100 ? '0:10' : `0:0${Math.floor(tenths / 10)}.${tenths % 10}`;
  }
  const seconds = Math.ceil(ms / 1000);
  const minutes = Math.floor(seconds / 60);
  return `${minutes}:${String(seconds % 60).padStart(2, '0')}`;
}
