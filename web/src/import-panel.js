// The import dialog: PGN pasted or opened from a file; a text of several
// games offers the choice of one; a game chess.js (or the engine, for its
// set-up position) refuses is answered with the reason, and the dialog
// stays open.
import { gameTitle, readGame, splitGames } from './pgnimport.js';

const $ = (id) => document.getElementById(id);

export class ImportPanel {
  // `api`: the page's state (page) and startFrom(record), which puts a game
  // on the board.
  constructor(api) {
    this.api = api;
    this.games = [];
    $('import-pgn').onclick = () => {
      $('import-message').textContent = '';
      $('import-dialog').showModal();
    };
    $('pgn-input').oninput = () => this.offer($('pgn-input').value);
    $('pgn-file').onchange = async () => {
      const file = $('pgn-file').files[0];
      if (!file) return;
      $('pgn-input').value = await file.text();
      this.offer($('pgn-input').value);
    };
    $('import-load').onclick = () => this.load();
    $('import-cancel').onclick = () => $('import-dialog').close();
  }

  offer(text) {
    this.games = splitGames(text);
    const choice = $('pgn-choice');
    choice.replaceChildren(...this.games.map((game, i) => new Option(gameTitle(game, i), String(i))));
    $('pgn-choice-label').hidden = this.games.length < 2;
    const message = $('import-message');
    message.textContent = this.games.length > 1 ? `This PGN holds ${this.games.length} games: choose one.` : '';
    message.classList.add('note');
  }

  async load() {
    const text = this.games[Number($('pgn-choice').value) || 0];
    const read = text ? readGame(text) : { error: 'there is no game in it' };
    const { page } = this.api;
    let refusal = null;
    if (read.record) {
      // The engine judges the set-up too; it takes no position while it searches.
      ++page.turnToken;
      await page.engine.stop();
      refusal = await page.engine.setPosition(`position fen ${read.record.setup}`);
    }
    const error = read.error || refusal;
    if (error) {
      $('import-message').textContent = `This PGN cannot be read: ${error}`;
      $('import-message').classList.remove('note');
      if (refusal) this.api.nextTurn();
      return;
    }
    $('import-dialog').close();
    await this.api.startFrom(read.record);
  }
}
