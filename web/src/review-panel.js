// The review's controls: "Review game" runs the review of the whole game
// (at full strength, without the book, one line), with its progress bar
// and "Stop review"; then the graph, the summary of the marks and the
// annotated PGN. The page keeps the result in page.review, for as long as
// the game is the one reviewed.
import { marksOf, reviewGame } from './review.js';
import { annotatedMovetext, tagSection } from './annotate.js';
import { resultOf } from './notation.js';

const $ = (id) => document.getElementById(id);

// The controls that would change the game or the engine while a review runs.
const GAME_CONTROLS = ['new-white', 'new-black', 'take-back', 'analyse', 'set-fen', 'edition', 'strength', 'import-pgn', 'review'];

export class ReviewPanel {
  // `api`: the page's state (page) and what the panel asks of it.
  constructor(api) {
    this.api = api;
    this.runs = 0; // counts the reviews started; one given up on leaves no result
    $('review').onclick = () => this.run();
    $('review-stop').onclick = () => {
      api.page.reviewStopped = true;
      api.page.engine.stop();
    };
    $('copy-annotated').onclick = () => api.exportText(this.annotatedPgn());
  }

  // Whether the game is still the one reviewed (a new line replaces it).
  fits() {
    const { review, record } = this.api.page;
    const moves = record.uciMoves(record.length);
    return review.moves.length === moves.length && review.moves.every((m, i) => m === moves[i]);
  }

  drop() {
    this.api.page.review = null;
    $('review-results').hidden = true;
  }

  async run() {
    const { api } = this;
    const { page } = api;
    const record = page.record;
    if (record.length === 0) return api.setState(document.body.dataset.state, 'There is no game to review yet');
    ++page.turnToken;
    page.analysing = false;
    $('analyse').textContent = 'Analyse';
    await page.engine.stop();
    const run = ++this.runs;
    page.reviewing = true;
    page.reviewStopped = false;
    this.running(true);
    api.clearInfo();
    api.updateBoard();
    api.setState('reviewing', 'Quor is reviewing the game…');
    const engine = page.engine;
    const named = (name) => engine.options.some((o) => o.name === name);
    if (named('OwnBook')) engine.send('setoption name OwnBook value false');
    if (named('UCI_LimitStrength')) engine.send('setoption name UCI_LimitStrength value false');
    api.setLines(1);
    const progress = $('review-progress');
    const entries = await reviewGame(engine, record, $('review-limit').value, {
      stopped: () => page.reviewStopped,
      onProgress: (done, total, sofar) => {
        progress.max = total;
        progress.value = done;
        $('review-count').textContent = `${done} of ${total} positions`;
        // The graph fills in as the positions are searched.
        api.graph.render(sofar, [], page.record.ply);
      },
    });
    if (run !== this.runs) return;
    if (named('OwnBook')) engine.send('setoption name OwnBook value true');
    $('strength').onchange?.();
    page.reviewing = false;
    this.running(false);
    const limit = $('review-limit').selectedOptions[0].textContent;
    page.review = { moves: record.uciMoves(record.length), entries, marks: marksOf(record, entries), limit };
    const reviewed = entries.filter(Boolean).length;
    $('review-summary').textContent = summary(record, page.review.marks, reviewed, entries.length);
    api.renderMoves();
    api.nextTurn();
  }

  // The engine the review ran on is gone (it failed, or was replaced): the
  // review ends without a result, and the page's controls come back.
  abandon() {
    if (!this.api.page.reviewing) return;
    ++this.runs;
    this.api.page.reviewing = false;
    this.running(false);
    this.drop();
  }

  running(on) {
    for (const id of GAME_CONTROLS) $(id).disabled = on;
    $('review-running').hidden = !on;
    $('review-results').hidden = false;
    $('review-done').hidden = on;
  }

  annotatedPgn() {
    const { page } = this.api;
    const record = page.record;
    const { entries, marks, limit } = page.review;
    const result = record.headers.Result || resultOf(record.gameAt(record.length));
    const annotator = `[Annotator "Quor ${page.engine.edition} (${limit} a position)"]`;
    return `${tagSection(this.api.pgn())}\n${annotator}\n\n${annotatedMovetext(record, entries, marks, result)}\n`;
  }
}

// How many marks of each kind each side earned.
function summary(record, marks, reviewed, total) {
  const count = (color, name) =>
    marks.filter((mark, ply) => mark && mark.name === name && record.moves[ply - 1].color === color).length;
  const counted = (n, one, many) => `${n} ${n === 1 ? one : many}`;
  const side = (color, label) =>
    `${label}: ${counted(count(color, 'inaccuracy'), 'inaccuracy', 'inaccuracies')}, ` +
    `${counted(count(color, 'mistake'), 'mistake', 'mistakes')}, ${counted(count(color, 'blunder'), 'blunder', 'blunders')}`;
  const partial = reviewed < total ? ` (${reviewed} of ${total} positions reviewed)` : '';
  return `${side('w', 'White')}; ${side('b', 'Black')}${partial}.`;
}
