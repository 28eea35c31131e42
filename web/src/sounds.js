// Move sounds, made on the spot with WebAudio (no sound files to load): a
// short wooden knock for a move, a lower and louder one for a capture, two
// quick notes for a check, and a falling chord when the game ends. Off
// until the person turns them on.

let context = null;
let enabled = false;

export function setSoundsOn(on) {
  enabled = on;
  audio();
}

// A browser lets a page make sound only once the person has acted on it
// (a click, a key): until then no audio is started, and a sound is skipped.
function audio() {
  const allowed = !navigator.userActivation || navigator.userActivation.hasBeenActive;
  if (enabled && !context && allowed && typeof AudioContext === 'function') context = new AudioContext();
  return context;
}

// One note: a tone that starts at once and dies away.
function note(frequencyHz, startS, lengthS, volume, type = 'triangle') {
  const oscillator = context.createOscillator();
  const gain = context.createGain();
  const at = context.currentTime + startS;
  oscillator.type = type;
  oscillator.frequency.setValueAtTime(frequencyHz, at);
  oscillator.frequency.exponentialRampToValueAtTime(frequencyHz * 0.6, at + lengthS);
  gain.gain.setValueAtTime(volume, at);
  gain.gain.exponentialRampToValueAtTime(0.0001, at + lengthS);
  oscillator.connect(gain).connect(context.destination);
  oscillator.start(at);
  oscillator.stop(at + lengthS);
}

const SOUNDS = {
  move: () => note(520, 0, 0.07, 0.25),
  capture: () => note(300, 0, 0.12, 0.4),
  check: () => {
    note(660, 0, 0.08, 0.25, 'sine');
    note(880, 0.09, 0.1, 0.25, 'sine');
  },
  end: () => {
    note(523, 0, 0.5, 0.2, 'sine');
    note(392, 0.15, 0.5, 0.2, 'sine');
    note(262, 0.3, 0.7, 0.2, 'sine');
  },
};

// kind: 'move', 'capture', 'check' or 'end'.
export function playSound(kind) {
  if (!enabled || !audio()) return;
  if (context.state === 'suspended') context.resume();
  SOUNDS[kind]();
}

// The sound of a move (a chess.js move).
export function soundOfMove(move) {
  if (move.san.endsWith('+') || move.san.endsWith('#')) return 'check';
  return move.captured ? 'capture' : 'move';
}
