// The page: a game (or an analysis) on chessground's board, with chess.js
// keeping the rules and the notation, and Quor in a Web Worker answering.
import { Chessground } from 'chessground';
import 'chessground/assets/chessground.base.css';
import 'chessground/assets/chessground.brown.css';
import 'chessground/assets/chessground.cburnett.css';
import './style.css';
import { Chess } from 'chess.js';
import { Engine, parseInfo } from './engine.js';
import { isolatePage } from './hosting.js';
import { countText, endText, resultOf, scoreText, timeText } from './notation.js';
import { Record, START, moveToUci, uciToMove } from './record.js';
import { GameClock, clockText, timeControl } from './clock.js';
import { DRAW_AGREED, acceptsDraw, flagEnd, resignEnd } from './game-end.js';
import { readTypedMove } from './typed-move.js';
import { playSound, setSoundsOn, soundOfMove } from './sounds.js';
import { announce, spokenMove } from './announce.js';
import { paceMs, paceOption, pageWaits } from './pace.js';
import { loadSaved, save } from './storage.js';
import { askInPage } from './confirm.js';
import { whiteScore } from './assessment.js';
import { EvalBar } from './evalbar.js';
import { Lines, lineNumber } from './lines.js';
import { MoveList } from './movelist.js';
import { EvalGraph } from './graph.js';
import { ReviewPanel } from './review-panel.js';
import { ImportPanel } from './import-panel.js';
import { forgetStaleLink, putLinkInAddress, recordFromFragment } from './share.js';
const $ = (id) => document.getElementById(id);

const page = {
  engine: null,
  record: new Record(), // the game: its moves and the ply the board shows
  human: 'white', // the side the person plays
  analysing: false,
  quorThinking: false, // Quor searches a move of the game
  quorMovePly: -1, // the ply Quor's last move led to, for its arrow
  reviewing: false, // Quor reviews the game, and the engine is the review's
  reviewStopped: false,
  review: null, // the last review: the moves reviewed, an entry and a mark per ply
  turnToken: 0, // counts the page's requests to the engine; a stale answer is dropped
  flipped: false, // the board seen from the other side than the person's
  // The game as played, beside its moves: its clock (null without one), an
  // end the board does not show (time, resignation, a draw agreed), a draw
  // offer waiting for Quor's answer, the hints taken (the ply of the move
  // they were for, and Quor's suggestion), the editions that played (from
  // which ply), and the local date it began.
  match: newMatch(),
  lastScore: null, // the score of Quor's last search, from its own side
};

function newMatch(control = timeControl($('time-control').value)) {
  return {
    clock: control.baseMs ? new GameClock(control) : null,
    end: null,
    drawOffered: false,
    hints: [],
    editions: [],
    date: localDate(new Date()),
  };
}

const board = Chessground($('board'), {
  fen: START,
  orientation: 'white',
  movable: { free: false, showDests: true, events: { after: onBoardMove } },
  premovable: { enabled: true },
  highlight: { lastMove: true, check: true },
  animation: { duration: 150 },
});

// Review and analysis: the bar beside the board, the engine's lines, the
// move list one walks, and the reviewed game's graph.
const evalBar = new EvalBar($('eval-bar'));
const lines = new Lines($('lines'), (fen, moves) => playLine(fen, moves));
const moveList = new MoveList($('moves'), (ply) => showPly(ply));
const graph = new EvalGraph($('eval-graph'), (ply) => showPly(ply));

// --- Engine ---

// Starts an edition's engine; resolves with true once it is ready, false
// when it failed (the page then says why and offers to restart it).
async function startEngine(edition) {
  if (page.engine) page.engine.terminate();
  showEngineTrouble('');
  // A review on the engine just ended has nothing more to come.
  if (page.reviewing) reviewPanel.abandon();
  setState('loading', `Loading Quor ${edition}…`);
  const engine = new Engine(edition, {
    onError: (text) => console.warn('engine:', text),
    onFailure: (text) => engine === page.engine && engineFailed(text),
  });
  page.engine = engine;
  if ((await engine.start()) || engine !== page.engine) return false;
  $('engine-name').textContent = engine.name;
  offerStrength(engine.options);
  setPace();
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
  // No one's time runs while Quor cannot play.
  if (page.match.clock) page.match.clock.pause();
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
  page.setStrength = null;
  if (!level) return;
  const select = $('strength');
  select.replaceChildren(new Option('Full strength', 'full'));
  const min = Number(level.min);
  const max = Number(level.max);
  const step = Math.max(1, Math.round((max - min) / 10));
  for (let v = max; v >= min; v -= step) select.add(new Option(elo ? `${v} Elo` : `Level ${v}`, String(v)));
  select.value = 'full';
  page.setStrength = (value) => {
    const full = value === 'full';
    if (limit) page.engine.send(`setoption name ${limit.name} value ${full ? 'false' : 'true'}`);
    if (!full || !limit) page.engine.send(`setoption name ${level.name} value ${full ? level.max : value}`);
  };
  select.onchange = () => {
    page.setStrength(select.value);
    setPace();
    saveSettings();
  };
  const saved = loadSaved().settings;
  if (saved && [...select.options].some((o) => o.value === saved.strength)) {
    select.value = saved.strength;
    page.setStrength(select.value);
  }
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
  const number = lineNumber(line);
  if (info.pv) lines.update(number, info, fen);
  if (number !== 1) return showArrows();
  if (info.depth !== undefined) $('depth').textContent = String(info.depth);
  if (info.score) $('score').textContent = scoreText(info.score, whiteToMove);
  if (info.score) evalBar.show(whiteScore(info.score, whiteToMove));
  if (info.score) page.lastScore = info.score;
  if (info.nodes !== undefined) $('nodes').textContent = countText(info.nodes);
  if (info.nps !== undefined) $('nps').textContent = countText(info.nps) + ' nodes/s';
  if (info.time !== undefined) $('time').textContent = timeText(info.time);
  showArrows();
}

function clearInfo() {
  for (const id of ['depth', 'score', 'nodes', 'nps', 'time']) $(id).textContent = '–';
  lines.clear();
}

// Quor thinks on the position and plays its move.
async function quorMoves() {
  if (page.engine.failed) return engineFailed(page.engine.failed);
  restoreStrength();
  const token = ++page.turnToken;
  const fen = page.record.fen();
  const ply = page.record.ply;
  setState('thinking', 'Quor is thinking…');
  clearInfo();
  page.quorThinking = true;
  updateBoard();
  setLines(1);
  await page.engine.setPosition(page.record.uciPosition());
  if (token !== page.turnToken) return;
  const started = performance.now();
  page.lastScore = null;
  const best = await page.engine.go(goArguments(), (line) => token === page.turnToken && showInfo(line, fen));
  if (token !== page.turnToken) return;
  page.quorThinking = false;
  if (answerDrawOffer()) return;
  await naturalPace(started);
  if (token !== page.turnToken) return;
  // The person may have walked the moves meanwhile: the answer is to the
  // position Quor was given.
  page.record.goTo(ply);
  const move = page.record.play(uciToMove(best));
  if (!move) {
    console.error(`Quor answered ${best}, which is no legal move here`);
    return setState('over', 'Quor has no move to play here');
  }
  page.quorMovePly = page.record.ply;
  noteEdition();
  announce(`Quor plays ${spokenMove(move.san)}`);
  moveMade(move);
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
  setLines(Number($('multipv').value));
  await page.engine.setPosition(page.record.uciPosition());
  if (token !== page.turnToken) return;
  setState('analysing', 'Quor is analysing…');
  lines.setClickable(true);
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
  page.quorThinking = false;
  lines.setClickable(false);
  updateBoard();
  if (page.reviewing) return;
  const end = page.match.end ? page.match.end.text : endText(game());
  runClock(!page.analysing && !end);
  showEnd(end);
  if (page.analysing) return analyse();
  if (end) return setState('over', end);
  if (!page.record.atEnd()) return viewEarlier();
  if (sideToMove() === page.human) {
    setState('your-move', 'Your move');
    board.playPremove();
    return;
  }
  return quorMoves();
}

function afterMove() {
  renderMoves();
  forgetStaleLink(page.record);
  nextTurn();
  saveGame();
}

function onBoardMove(from, to) {
  const piece = game().get(from);
  const promotes = piece && piece.type === 'p' && (to[1] === '8' || to[1] === '1');
  if (promotes) return choosePromotion(from, to);
  play(from, to);
}

function play(from, to, promotion) {
  const move = page.record.play({ from, to, promotion });
  if (!move) return updateBoard();
  // Quor's answer to an offer, or a note about the clock, is read by now.
  $('game-message').textContent = page.match.drawOffered ? $('game-message').textContent : '';
  moveMade(move);
  afterMove();
}

const PROMOTION_GLYPHS = { white: { q: '♕', r: '♖', b: '♗', n: '♘' }, black: { q: '♛', r: '♜', b: '♝', n: '♞' } };

function choosePromotion(from, to) {
  const dialog = $('promotion');
  dialog.hidden = false;
  board.set({ movable: { color: undefined } });
  const colour = game().get(from).color === 'w' ? 'white' : 'black';
  for (const button of dialog.querySelectorAll('button[data-piece]')) {
    button.querySelector('.glyph').textContent = PROMOTION_GLYPHS[colour][button.dataset.piece];
    button.onclick = () => {
      dialog.hidden = true;
      play(from, to, button.dataset.piece);
    };
  }
  // Cancel (or Escape): the pawn goes back, and the turn is the person's still.
  $('promotion-cancel').onclick = () => {
    dialog.hidden = true;
    updateBoard();
  };
  dialog.querySelector('button[data-piece="q"]').focus();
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
  // Out of analysis the person's pieces stay movable on Quor's turn too:
  // a move made then is a premove, played as soon as Quor has moved. At an
  // earlier position of a game on the clock, or while Quor searches, the
  // board only shows it; during a review it takes no move.
  const ended = over || page.match.end;
  const viewOnly = !page.record.atEnd() && (page.quorThinking || gameOnClock());
  const movable = page.reviewing || viewOnly ? undefined : page.analysing ? sideToMove() : page.human;
  board.set({
    fen: page.record.fen(),
    orientation: page.flipped ? opposite(page.human) : page.human,
    turnColor: sideToMove(),
    lastMove: last ? [last.from, last.to] : undefined,
    check: game().inCheck() ? sideToMove() : false,
    movable: { color: ended ? undefined : movable, dests: legalDestinations() },
    premovable: { enabled: !page.analysing },
  });
  if (ended) board.cancelPremove();
  evalBar.orient(board.state.orientation);
  showArrows();
}

function renderMoves() {
  if (page.review && !reviewPanel.fits()) reviewPanel.drop();
  moveList.render(page.record, page.review?.marks);
  if (!page.review) return;
  graph.render(page.review.entries, page.review.marks, page.record.ply);
  const entry = page.review.entries[page.record.ply];
  if (entry?.score && !page.analysing) evalBar.show(entry.score);
}

function setState(state, text) {
  document.body.dataset.state = state;
  $('move-now').disabled = state !== 'thinking';
  $('status').textContent = text;
  const playing = state === 'your-move' || state === 'thinking';
  $('resign').disabled = !playing;
  $('offer-draw').disabled = !playing || page.match.drawOffered;
  $('hint').disabled = state !== 'your-move';
}

// Before another game takes the board: the person agrees to lose the game
// in progress, any search or analysis ends, and the engine hears that a new
// game begins. False when the person keeps the game.
async function leaveGame() {
  if (!(await mayDiscardGame())) return false;
  ++page.turnToken;
  page.analysing = false;
  $('analyse').textContent = 'Analyse';
  await page.engine.stop();
  page.engine.send('ucinewgame');
  return true;
}

async function newGame(human) {
  if (!(await leaveGame())) return;
  page.human = human;
  page.record = new Record();
  page.quorMovePly = -1;
  evalBar.show(null);
  page.flipped = false;
  page.match = newMatch();
  $('game-message').textContent = '';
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
  if (!(await mayDiscardGame())) return;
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
  page.quorMovePly = -1;
  evalBar.show(null);
  page.match = newMatch();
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
  const written = new Chess(record.setup);
  record.moves.forEach((move, ply) => {
    written.move(move.san);
    const comment = moveComment(ply);
    if (comment) written.setComment(comment);
  });
  // An imported game keeps its own tags (its result, until it is played on).
  if (Object.keys(record.headers).length) {
    const tags = { ...record.headers, Result: record.headers.Result || resultOf(record.gameAt(record.length)) };
    for (const [key, value] of Object.entries(tags)) written.setHeader(key, value);
    return written.pgn();
  }
  const quor = quorName();
  const tags = {
    Event: 'Game in the browser',
    Date: page.match.date,
    White: page.human === 'white' ? 'Player' : quor,
    Black: page.human === 'black' ? 'Player' : quor,
    Result: page.match.end ? page.match.end.result : resultOf(record.gameAt(record.length)),
    TimeControl: page.match.clock ? pgnTimeControl(page.match.clock.control) : undefined,
    Termination: page.match.end ? page.match.end.termination : undefined,
  };
  for (const [key, value] of Object.entries(tags)) if (value !== undefined) written.setHeader(key, value);
  return written.pgn();
}

// --- Review and analysis ---

// The engine's lines while it analyses (MultiPV), one while it plays.
function setLines(count) {
  if (page.engine.options.some((o) => o.name === 'MultiPV')) page.engine.send(`setoption name MultiPV value ${count}`);
}

// The arrows on the board: the first move of each line while Quor analyses
// (the best the strongest); on a reviewed game, Quor's best move in the
// position shown; once Quor has played, its move.
function showArrows() {
  const shapes = [];
  const entry = page.review?.entries[page.record.ply];
  if (page.analysing) {
    lines.best().forEach((line, i) => {
      if (line.uci) shapes.push(arrow(line.uci, i === 0 ? 'green' : 'paleGreen', i === 0 ? 10 : 7));
    });
  } else if (entry?.best && !page.reviewing) {
    shapes.push(arrow(entry.best, 'green', 10));
  } else if (hintAt(page.record.ply)) {
    shapes.push(arrow(hintAt(page.record.ply), 'blue', 10));
  } else if (page.record.ply === page.quorMovePly && !page.quorThinking) {
    shapes.push(arrow(moveToUci(page.record.lastMove()), 'blue', 8));
  }
  board.setAutoShapes(shapes);
}

// The hint taken at this ply, in UCI, if one was.
function hintAt(ply) {
  const hint = page.match.hints.find((h) => h.ply === ply);
  if (!hint) return null;
  return moveToUci(new Chess(page.record.fenAt(ply)).move(hint.san));
}

function arrow(uci, brush, lineWidth) {
  return { orig: uci.slice(0, 2), dest: uci.slice(2, 4), brush, modifiers: { lineWidth } };
}

// The board at an earlier ply: the person may play on from here (a new line
// replaces the rest) when it is their side to move.
function viewEarlier() {
  const { ply } = page.record;
  const last = page.record.lastMove();
  const number = last ? last.before.split(' ')[5] : '';
  const where = !last ? 'At the start' : `After ${number}${last.color === 'w' ? '.' : '...'} ${last.san}`;
  if (sideToMove() === page.human) return setState('your-move', `${where}: a move here starts a new line`);
  return setState('viewing', `${where}: › or → steps on`);
}

// Shows the position at `ply` of the game. While Quor searches a move, or
// reviews, the board only shows it; otherwise the analysis (if on) follows.
async function showPly(ply) {
  if (ply === page.record.ply) return;
  if (page.quorThinking || page.reviewing) {
    page.record.goTo(ply);
    updateBoard();
    return renderMoves();
  }
  ++page.turnToken;
  await page.engine.stop();
  page.record.goTo(ply);
  afterMove();
}

// A click on a move of a line: the line is played up to that move.
function playLine(fen, moves) {
  if (!page.analysing || fen !== page.record.fen()) return;
  for (const uci of moves) if (!page.record.play(uciToMove(uci))) break;
  afterMove();
}

// A game brought in (imported or from a link) replaces the page's game: the
// person takes the side to move at the position shown, so that nobody plays
// at once; a finished game is seen from White's side.
async function startFrom(record) {
  if (!(await leaveGame())) return;
  page.record = record;
  const over = record.game().isGameOver();
  page.human = over || record.game().turn() === 'w' ? 'white' : 'black';
  page.quorMovePly = -1;
  page.flipped = false;
  page.match = newMatch();
  reviewPanel.drop();
  evalBar.show(null);
  clearInfo();
  afterMove();
}

// The game a link in the address carries, if the engine takes its position.
async function openLink() {
  const record = recordFromFragment(location.hash);
  if (!record) return false;
  const refusal = await page.engine.setPosition(`position fen ${record.setup}`);
  if (refusal) {
    $('fen-message').textContent = `The link's position cannot be set up: ${refusal}.`;
    return false;
  }
  await startFrom(record);
  return true;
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
$('edition').onchange = async () => {
  await switchEdition();
  saveSettings();
};
$('restart-engine').onclick = () => restartEngine();


// --- A real game: clocks, ends off the board, offers, hints, the view ---

function opposite(side) {
  return side === 'white' ? 'black' : 'white';
}

// The date on the person's own calendar, in PGN's form.
function localDate(date) {
  const two = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}.${two(date.getMonth() + 1)}.${two(date.getDate())}`;
}

function gameGoesOn() {
  return !page.match.end && !endText(game());
}

// Quor's "go": with a clock, both clocks and increments as a GUI sends
// them, so that Quor spends its own time as it would anywhere else;
// without one, the thinking chosen.
function goArguments() {
  const clock = page.match.clock;
  if (!clock) return $('limit').value;
  const ms = (side) => Math.round(clock.remaining(side));
  const increment = clock.control.incrementMs;
  return `wtime ${ms('white')} btime ${ms('black')} winc ${increment} binc ${increment}`;
}

function moveMade(move) {
  pressClock(move.color === 'w' ? 'white' : 'black');
  playSound(soundOfMove(move));
  board.setAutoShapes([]);
}

function pressClock(side) {
  const clock = page.match.clock;
  if (clock && clock.running === side) clock.moved(side);
  showClocks();
}

// The side to move's clock runs while the game goes on, and stops during
// an analysis and once the game is over.
function runClock(on) {
  const clock = page.match.clock;
  // The side to move at the game's end, whichever position the board shows.
  const side = page.record.gameAt(page.record.length).turn() === 'w' ? 'white' : 'black';
  if (clock && !on) clock.pause();
  if (clock && on && clock.running !== side) clock.start(side);
  showClocks();
}

// A game against the clock that goes on: its earlier positions are only looked at.
function gameOnClock() {
  return Boolean(page.match.clock) && !page.match.end;
}

function flagFall(side) {
  page.match.clock.pause();
  ++page.turnToken;
  page.engine.stop();
  page.match.end = flagEnd(game(), side[0]);
  nextTurn();
  saveGame();
}

function showClocks() {
  const clock = page.match.clock;
  const bottom = page.flipped ? opposite(page.human) : page.human;
  for (const [id, side] of [
    ['player-bottom', bottom],
    ['player-top', opposite(bottom)],
  ]) {
    const strip = $(id);
    const quor = page.engine ? `Quor ${page.engine.edition}` : 'Quor';
    strip.querySelector('.who').textContent = `${side === page.human ? 'You' : quor} · ${side === 'white' ? 'White' : 'Black'}`;
    const time = strip.querySelector('.time');
    time.hidden = !clock;
    if (!clock) continue;
    const ms = clock.remaining(side);
    time.textContent = clockText(ms);
    time.setAttribute('aria-label', `${side === 'white' ? 'White' : 'Black'}'s clock: ${clockText(ms)}`);
    strip.classList.toggle('running', clock.running === side);
    strip.classList.toggle('low', ms < 20000);
  }
  // With a clock Quor spends its own time, so the fixed thinking is idle.
  $('limit').disabled = Boolean(clock);
}

setInterval(() => {
  const clock = page.match.clock;
  showClocks();
  if (clock && clock.running && clock.flagged(clock.running)) flagFall(clock.running);
}, 100);

// The banner a person cannot miss, once the game is over (with its sound
// and its words for a screen reader, once for each end).
function showEnd(end) {
  const banner = $('result-banner');
  if (!end) {
    banner.hidden = true;
    page.shownEnd = null;
    return;
  }
  if (page.shownEnd === end) return;
  page.shownEnd = end;
  const result = page.match.end ? page.match.end.result : resultOf(game());
  banner.querySelector('.result').textContent = result.replaceAll('1/2', '½');
  banner.querySelector('.text').textContent = end;
  banner.hidden = false;
  announce(`Game over. ${end}`);
  playSound('end');
}

// A draw offered waits for Quor's next search; Quor takes it when that
// search scores the position against it by the margin of acceptsDraw.
// Returns whether the game ended so.
function answerDrawOffer() {
  if (!page.match.drawOffered) return false;
  page.match.drawOffered = false;
  if (acceptsDraw(page.lastScore)) {
    page.match.end = DRAW_AGREED;
    $('game-message').textContent = 'Quor accepts the draw.';
    nextTurn();
    saveGame();
    return true;
  }
  $('game-message').textContent = 'Quor declines the draw.';
  announce('Quor declines the draw');
  return false;
}

function offerDraw() {
  if (!gameGoesOn() || page.analysing) return;
  page.match.drawOffered = true;
  $('offer-draw').disabled = true;
  $('game-message').textContent = 'Draw offered: Quor answers with its next move.';
  saveGame();
}

async function resign() {
  if (!gameGoesOn() || page.analysing) return;
  if (!(await askInPage('Resign this game?', 'Resign'))) return;
  // The game may have ended while the question was open (a flag fell).
  if (!gameGoesOn()) return;
  ++page.turnToken;
  await page.engine.stop();
  page.match.end = resignEnd(page.human[0]);
  nextTurn();
  saveGame();
}

// A hint: a one-second search at full strength on the person's turn,
// drawn as an arrow and kept with the game, so that its PGN says which
// moves were played after a hint. A move made meanwhile drops it.
async function showHint() {
  if (sideToMove() !== page.human || !gameGoesOn() || page.analysing) return;
  const token = ++page.turnToken;
  const fen = page.record.fen();
  const ply = page.record.ply;
  page.hintAtFullStrength = Boolean(page.setStrength) && $('strength').value !== 'full';
  if (page.hintAtFullStrength) page.setStrength('full');
  $('status').textContent = 'Quor looks for a hint…';
  await page.engine.setPosition(page.record.uciPosition());
  const best = token === page.turnToken ? await page.engine.go('movetime 1000') : null;
  restoreStrength();
  if (token !== page.turnToken || !best) return;
  const move = new Chess(fen).move({ from: best.slice(0, 2), to: best.slice(2, 4), promotion: best[4] });
  board.setAutoShapes([{ orig: move.from, dest: move.to, brush: 'blue' }]);
  page.match.hints = page.match.hints.filter((h) => h.ply !== ply).concat({ ply, san: move.san });
  $('status').textContent = `Hint: ${move.san}`;
  announce(`Hint: ${spokenMove(move.san)}`);
  saveGame();
}

// The level the person chose, back after a hint searched at full strength
// (before Quor's own search, which a move during the hint starts).
function restoreStrength() {
  if (!page.hintAtFullStrength) return;
  page.hintAtFullStrength = false;
  page.setStrength($('strength').value);
}

// At a strength level Quor takes a natural time over its move: the engine
// itself when it offers the option, or else the page, waiting here.
function setPace() {
  if (!page.engine) return;
  const line = paceOption(page.engine.options, $('pace').checked);
  if (line) page.engine.send(line);
}

async function naturalPace(started) {
  const atLevel = Boolean(page.setStrength) && $('strength').value !== 'full';
  const timed = Boolean(page.match.clock) || $('limit').value.startsWith('movetime');
  if (!pageWaits(page.engine.options, { atLevel, paceOn: $('pace').checked, timed })) return;
  const clock = page.match.clock;
  const left = clock ? clock.remaining(opposite(page.human)) : null;
  const wait = Math.min(paceMs(left, Math.random()), left === null ? Infinity : left / 4) - (performance.now() - started);
  if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
}

function noteEdition() {
  const ply = page.record.ply - 1;
  const editions = page.match.editions;
  if (editions.at(-1)?.edition !== page.engine.edition) editions.push({ edition: page.engine.edition, ply });
}

// Quor's name in the PGN: every edition that played in the game, in turn.
function quorName() {
  const editions = [...new Set(page.match.editions.map((e) => e.edition))];
  if (!editions.length) editions.push(page.engine.edition);
  return editions.map((e) => `Quor ${e}`).join(' / ');
}

function pgnTimeControl(control) {
  return `${control.baseMs / 1000}+${control.incrementMs / 1000}`;
}

// The comment the PGN carries after the move at this ply: a hint taken
// before it, an edition that took over with it.
function moveComment(ply) {
  const notes = [];
  const hint = page.match.hints.find((h) => h.ply === ply);
  if (hint) notes.push(`hint taken: Quor suggested ${hint.san}`);
  const switched = page.match.editions.findIndex((e) => e.ply === ply);
  if (switched > 0) notes.push(`Quor ${page.match.editions[switched].edition} plays from here`);
  return notes.join('; ');
}

async function mayDiscardGame() {
  if (page.record.length === 0 || !gameGoesOn()) return true;
  return askInPage('Start again? The game in progress will be lost.', 'Discard the game');
}

function flipBoard() {
  page.flipped = !page.flipped;
  updateBoard();
  showClocks();
  saveGame();
}

// A move typed into the box, on the person's turn (or any turn in an
// analysis).
function playTypedMove() {
  const message = $('move-message');
  const input = $('move-input');
  if (!page.analysing && (!gameGoesOn() || sideToMove() !== page.human)) {
    message.textContent = gameGoesOn() ? 'Wait for Quor’s move.' : 'The game is over.';
    return;
  }
  const typed = readTypedMove(page.record.fen(), input.value);
  message.textContent = typed.error || '';
  if (typed.error) return;
  input.value = '';
  play(typed.from, typed.to, typed.promotion);
}

// --- Kept in the browser: the game and the settings ---

const SETTING_SELECTS = ['edition', 'limit', 'time-control', 'board-colours', 'theme'];
const SETTING_SWITCHES = ['sounds', 'pace'];

function saveSettings() {
  const settings = { strength: $('strength').value || (loadSaved().settings || {}).strength };
  for (const id of SETTING_SELECTS) settings[id] = $(id).value;
  for (const id of SETTING_SWITCHES) settings[id] = $(id).checked;
  save('settings', settings);
}

function restoreSettings() {
  const saved = loadSaved().settings || {};
  for (const id of SETTING_SELECTS) {
    if ([...$(id).options].some((o) => o.value === saved[id])) $(id).value = saved[id];
  }
  for (const id of SETTING_SWITCHES) if (typeof saved[id] === 'boolean') $(id).checked = saved[id];
  setSoundsOn($('sounds').checked);
  applyLook();
  page.match = newMatch();
}

function saveGame() {
  save('game', {
    setup: page.record.setup,
    moves: page.record.uciMoves(page.record.length),
    ply: page.record.ply,
    human: page.human,
    flipped: page.flipped,
    clock: page.match.clock ? page.match.clock.save() : null,
    end: page.match.end,
    drawOffered: page.match.drawOffered,
    hints: page.match.hints,
    editions: page.match.editions,
    date: page.match.date,
  });
}

// The game kept from the last visit, replayed move by move (up to a move
// that no longer replays); one whose set-up cannot be read is forgotten.
// Its clock starts again where it stopped.
function restoreGame() {
  const saved = loadSaved().game;
  if (!saved) return;
  try {
    const record = Record.fromUci(saved.setup, saved.moves, saved.ply);
    page.match = {
      clock: saved.clock ? GameClock.restore(saved.clock) : null,
      end: saved.end || null,
      drawOffered: Boolean(saved.drawOffered),
      hints: saved.hints || [],
      editions: saved.editions || [],
      date: saved.date || localDate(new Date()),
    };
    page.record = record;
    page.human = saved.human === 'black' ? 'black' : 'white';
    page.flipped = Boolean(saved.flipped);
  } catch {
    save('game', null);
  }
}

// The look: board colours, and a light or dark page (by default as the
// system is set).
function applyLook() {
  document.documentElement.dataset.board = $('board-colours').value;
  document.documentElement.dataset.theme = $('theme').value;
}

$('resign').onclick = () => resign();
$('offer-draw').onclick = () => offerDraw();
$('hint').onclick = () => showHint();
$('flip').onclick = () => flipBoard();
$('move-form').onsubmit = (event) => {
  event.preventDefault();
  playTypedMove();
};
$('time-control').onchange = () => {
  saveSettings();
  if (page.record.length === 0 && !page.match.end && document.body.dataset.state === 'your-move') {
    page.match = newMatch();
    nextTurn();
  } else {
    $('game-message').textContent = 'The new clock starts with the next game.';
  }
};
$('limit').onchange = () => saveSettings();
$('sounds').onchange = () => {
  setSoundsOn($('sounds').checked);
  saveSettings();
};
$('pace').onchange = () => {
  setPace();
  saveSettings();
};
for (const id of ['board-colours', 'theme']) {
  $(id).onchange = () => {
    applyLook();
    saveSettings();
  };
}
$('result-banner').querySelector('.close').onclick = () => {
  $('result-banner').hidden = true;
};
window.addEventListener('pagehide', () => saveGame());
document.addEventListener('keydown', (event) => {
  if (event.key === 'Escape' && !$('promotion').hidden) $('promotion-cancel').click();
});
document.addEventListener('visibilitychange', () => document.visibilityState === 'hidden' && saveGame());

restoreSettings();
// The lines keep the room of as many as the analysis shows, so that the
// page does not move as they come and go.
function roomForLines() {
  $('lines').style.setProperty('--lines', $('multipv').value);
}
roomForLines();
$('multipv').onchange = () => {
  roomForLines();
  if (page.analysing) nextTurn();
};
$('copy-link').onclick = () => exportText(putLinkInAddress(page.record));
window.addEventListener('hashchange', () => openLink());

// What the review and the import need of the page.
const pageApi = { page, graph, setState, clearInfo, updateBoard, renderMoves, nextTurn, setLines, exportText, pgn, startFrom };
const reviewPanel = new ReviewPanel(pageApi);
new ImportPanel(pageApi);

isolatePage().then(async (isolated) => {
  if (!isolated) {
    return setState(
      'error',
      'Quor cannot run here: its threads share memory, which needs cross-origin isolation; the page sets that up with a service worker, and this browser allows it none.',
    );
  }
  if (!(await startEngine(Number($('edition').value)))) return;
  // A link in the address shows its game; otherwise the game kept from the
  // last visit comes back.
  if (await openLink()) return;
  restoreGame();
  afterMove();
});
