// The page: a game (or an analysis) on chessground's board, with chess.js
// keeping the rules and the notation, and Quor in a Web Worker answering.
import { Chessground } from 'chessground';
import 'chessground/assets/chessground.base.css';
import 'chessground/assets/chessground.brown.css';
import 'chessground/assets/chessground.cburnett.css';
import { Chess } from 'chess.js';
import './style.css';
import { Engine, parseInfo } from './engine.js';
import { isolatePage } from './hosting.js';
import { countText, endText, lineInSan, resultOf, scoreText, timeText } from './notation.js';
import { Record, START, uciToMove } from './record.js';
const $ = (id) => document.getElementById(id);

const page = {
  engine: null,
  record: new Record(), // the game: its moves and the ply the board shows
  human: 'white', // the side the person plays
  analysing: false,
  turnToken: 0, // counts the page's requests to the engine; a stale answer is dropped
};

const board = Chessground($('board'), {
  fen: START,
  orientation: 'white',
  movable: { free: false, showDests: true, events: { after: onBoardMove } },
  premovable: { enabled: false },
  highlight: { lastMove: true, check: true },
  animation: { duration: 150 },
});

// --- Engine ---

// Starts an edition's engine; resolves with true once it is ready, false
// when it failed (the page then says why and offers to restart it).
async function startEngine(edition) {
  if (page.engine) page.engine.terminate();
  showEngineTrouble('');
  setState('loading', `Loading Quor ${edition}…`);
  const engine = new Engine(edition, {
    onError: (text) => console.warn('engine:', text),
    onFailure: (text) => engine === page.engine && engineFailed(text),
  });
  page.engine = engine;
  if ((await engine.start()) || engine !== page.engine) return false;
  $('engine-name').textContent = engine.name;
  offerStrength(engine.options);
  return true;
}

// --- Engine trouble: what went wrong, in words, and a way to go on ---

function showEngineTrouble(text, restart = false) {
  $('engine-trouble').hidden = !text;
  $('engine-message').textContent = text;
  $('restart-engine').hidden = !restart;
}

function engineFailed(text) {
  ++page.turnToken;
  setState('error', 'Quor is not running');
  showEngineTrouble(`${text}.`, true);
}

// The game goes on where it stood: Quor thinks again if it was its turn,
// or the analysis starts again.
async function restartEngine() {
  ++page.turnToken;
  if (await startEngine(Number($('edition').value))) nextTurn();
}

// Another edition: it plays from here on, or, when it cannot be loaded (say,
// offline without its files stored), the choice goes back to the edition
// that played, and the page says so.
async function switchEdition() {
  ++page.turnToken;
  const chosen = Number($('edition').value);
  const before = page.engine ? page.engine.edition : chosen;
  if (await startEngine(chosen)) return nextTurn();
  const failed = page.engine;
  if (failed.edition !== chosen || before === chosen || Number($('edition').value) !== chosen) return;
  $('edition').value = String(before);
  if (!(await startEngine(before))) return;
  nextTurn();
  showEngineTrouble(`Quor ${chosen} could not be loaded here: ${failed.failed}. Quor ${before} plays on.`);
}

// Playing strength, when the engine offers it: UCI_LimitStrength with
// UCI_Elo, as GUIs set it, or else a spin option for a level. The choice
// starts at full strength.
function offerStrength(options) {
  const named = (name) => options.find((o) => o.name.toLowerCase() === name.toLowerCase());
  const limit = named('UCI_LimitStrength');
  const elo = named('UCI_Elo');
  const level = elo || options.find((o) => o.type === 'spin' && /skill|level|strength/i.test(o.name));
  $('strength-label').hidden = !level;
  if (!level) return;
  const select = $('strength');
  select.replaceChildren(new Option('Full strength', 'full'));
  const min = Number(level.min);
  const max = Number(level.max);
  const step = Math.max(1, Math.round((max - min) / 10));
  for (let v = max; v >= min; v -= step) select.add(new Option(elo ? `${v} Elo` : `Level ${v}`, String(v)));
  select.value = 'full';
  select.onchange = () => {
    const full = select.value === 'full';
    if (limit) page.engine.send(`setoption name ${limit.name} value ${full ? 'false' : 'true'}`);
    if (!full || !limit) page.engine.send(`setoption name ${level.name} value ${full ? level.max : select.value}`);
  };
}

// The position the board shows, for the engine.
function positionCommand() {
  const moves = page.record.uciMoves();
  const setup = page.record.setup;
  const base = setup === START ? 'position startpos' : `position fen ${setup}`;
  return moves.length ? `${base} moves ${moves.join(' ')}` : base;
}

function game() {
  return page.record.game();
}

// An iteration's line brings depth, score and line; the line the engine
// writes every second of a long search ("info nodes N nps X time T") only
// the counts, which tick on while a depth takes long.
function showInfo(line, fen) {
  const info = parseInfo(line);
  const whiteToMove = fen.split(' ')[1] === 'w';
  if (info.depth !== undefined) $('depth').textContent = String(info.depth);
  if (info.score) $('score').textContent = scoreText(info.score, whiteToMove);
  if (info.nodes !== undefined) $('nodes').textContent = countText(info.nodes);
  if (info.nps !== undefined) $('nps').textContent = countText(info.nps) + ' nodes/s';
  if (info.time !== undefined) $('time').textContent = timeText(info.time);
  if (info.pv) $('pv').textContent = lineInSan(fen, info.pv);
}

function clearInfo() {
  for (const id of ['depth', 'score', 'nodes', 'nps', 'time']) $(id).textContent = '–';
  $('pv').textContent = '';
}

// Quor thinks on the position and plays its move.
async function quorMoves() {
  if (page.engine.failed) return engineFailed(page.engine.failed);
  const token = ++page.turnToken;
  const fen = page.record.fen();
  setState('thinking', 'Quor is thinking…');
  clearInfo();
  await page.engine.setPosition(positionCommand());
  if (token !== page.turnToken) return;
  const best = await page.engine.go($('limit').value, (line) => token === page.turnToken && showInfo(line, fen));
  if (token !== page.turnToken) return;
  if (!page.record.play(uciToMove(best))) {
    console.error(`Quor answered ${best}, which is no legal move here`);
    return setState('over', 'Quor has no move to play here');
  }
  afterMove();
}

// The analysis: Quor thinks without end on the board's position, until it
// is stopped or the position changes (then it starts again on the new one).
async function analyse() {
  if (page.engine.failed) return engineFailed(page.engine.failed);
  const token = ++page.turnToken;
  const fen = page.record.fen();
  clearInfo();
  await page.engine.stop();
  if (token !== page.turnToken) return;
  if (game().isGameOver()) return setState('over', endText(game()));
  await page.engine.setPosition(positionCommand());
  if (token !== page.turnToken) return;
  setState('analysing', 'Quor is analysing…');
  // A search being stopped for another says no more.
  page.engine.go('infinite', (line) => token === page.turnToken && showInfo(line, fen));
}

async function stopAnalysis() {
  page.analysing = false;
  $('analyse').textContent = 'Analyse';
  ++page.turnToken;
  await page.engine.stop();
  nextTurn();
}

// --- Game flow ---

function sideToMove() {
  return game().turn() === 'w' ? 'white' : 'black';
}

// Who moves next: the person (the board takes their move), Quor, the
// analysis, or nobody once the game is over.
function nextTurn() {
  $('promotion').hidden = true;
  updateBoard();
  const end = endText(game());
  if (page.analysing) return analyse();
  if (end) return setState('over', end);
  if (sideToMove() === page.human) return setState('your-move', 'Your move');
  return quorMoves();
}

function afterMove() {
  renderMoves();
  nextTurn();
}

function onBoardMove(from, to) {
  const piece = game().get(from);
  const promotes = piece && piece.type === 'p' && (to[1] === '8' || to[1] === '1');
  if (promotes) return choosePromotion(from, to);
  play(from, to);
}

function play(from, to, promotion) {
  if (!page.record.play({ from, to, promotion })) return updateBoard();
  afterMove();
}

function choosePromotion(from, to) {
  const dialog = $('promotion');
  dialog.hidden = false;
  board.set({ movable: { color: undefined } });
  for (const button of dialog.querySelectorAll('button')) {
    button.onclick = () => {
      dialog.hidden = true;
      play(from, to, button.dataset.piece);
    };
  }
}

function legalDestinations() {
  const dests = new Map();
  for (const m of game().moves({ verbose: true })) {
    if (!dests.has(m.from)) dests.set(m.from, []);
    dests.get(m.from).push(m.to);
  }
  return dests;
}

function updateBoard() {
  const last = page.record.lastMove();
  const over = game().isGameOver();
  const personMoves = page.analysing || sideToMove() === page.human;
  board.set({
    fen: page.record.fen(),
    orientation: page.human,
    turnColor: sideToMove(),
    lastMove: last ? [last.from, last.to] : undefined,
    check: game().inCheck() ? sideToMove() : false,
    movable: { color: !over && personMoves ? sideToMove() : undefined, dests: legalDestinations() },
  });
}

function renderMoves() {
  const list = $('moves');
  list.replaceChildren();
  const firstNumber = new Chess(page.record.setup).moveNumber();
  let item = null;
  page.record.moves.forEach((move, i) => {
    if (!item || move.color === 'w' || i === 0) {
      item = document.createElement('li');
      item.value = Math.floor(i / 2) + firstNumber;
      list.append(item);
      if (move.color === 'b') item.append(span('…'));
    }
    item.append(span(move.san));
  });
  list.scrollTop = list.scrollHeight;
}

function span(text) {
  const s = document.createElement('span');
  s.textContent = text;
  s.className = text === '…' ? 'gap' : 'san';
  return s;
}

function setState(state, text) {
  document.body.dataset.state = state;
  $('move-now').disabled = state !== 'thinking';
  $('status').textContent = text;
}

async function newGame(human) {
  ++page.turnToken;
  page.analysing = false;
  $('analyse').textContent = 'Analyse';
  await page.engine.stop();
  page.engine.send('ucinewgame');
  page.human = human;
  page.record = new Record();
  clearInfo();
  $('fen-message').textContent = '';
  afterMove();
}

async function takeBack() {
  ++page.turnToken;
  await page.engine.stop();
  const record = page.record;
  record.undo();
  // Back to the person's last turn: Quor's reply goes too.
  if (!page.analysing) while (sideToMove() !== page.human && record.length > 0) record.undo();
  afterMove();
}

async function setUpPosition() {
  const fen = $('fen-input').value.trim();
  const message = $('fen-message');
  ++page.turnToken;
  clearInfo();
  await page.engine.stop();
  const refusal = await page.engine.setPosition(`position fen ${fen}`);
  let record = null;
  let fault = refusal;
  if (!fault) {
    // The engine takes FEN text that stops after any field; chess.js wants
    // all six, given as the engine gives them. What chess.js still refuses
    // is told in the same words as the engine's reasons.
    const fields = fen.split(/\s+/);
    const completed = [...fields, ...['w', '-', '-', '0', '1'].slice(fields.length - 1)].join(' ');
    try {
      record = new Record(completed);
    } catch (error) {
      fault = error.message.replace(/^Invalid FEN: /, '');
    }
  }
  if (fault) {
    message.textContent = `This position cannot be set up: ${fault}.`;
    return nextTurn();
  }
  message.textContent = '';
  page.record = record;
  page.engine.send('ucinewgame');
  clearInfo();
  afterMove();
}

function exportText(text) {
  $('export').value = text;
  if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
}

function pgn() {
  const record = page.record;
  const quor = `Quor ${page.engine.edition}`;
  return record.pgn({
    Event: 'Game in the browser',
    Date: new Date().toISOString().slice(0, 10).replaceAll('-', '.'),
    White: page.human === 'white' ? 'Player' : quor,
    Black: page.human === 'black' ? 'Player' : quor,
    Result: resultOf(record.gameAt(record.length)),
  });
}

// --- Wiring ---

$('new-white').onclick = () => newGame('white');
$('new-black').onclick = () => newGame('black');
$('take-back').onclick = () => takeBack();
// Quor's search ends at once and it plays the best move found so far.
$('move-now').onclick = () => page.engine.stop();
$('set-fen').onclick = () => setUpPosition();
$('copy-pgn').onclick = () => exportText(pgn());
$('copy-fen').onclick = () => exportText(page.record.fen());
$('analyse').onclick = () => {
  if (page.analysing) return stopAnalysis();
  page.analysing = true;
  $('analyse').textContent = 'Stop';
  nextTurn();
};
$('edition').onchange = () => switchEdition();
$('restart-engine').onclick = () => restartEngine();

isolatePage().then(async (isolated) => {
  if (!isolated) {
    return setState(
      'error',
      'Quor cannot run here: its threads share memory, which needs cross-origin isolation; the page sets that up with a service worker, and this browser allows it none.',
    );
  }
  if (await startEngine(Number($('edition').value))) afterMove();
});
