// The page's side of UCI: the engine runs in a Web Worker
// (public/engine/engine-worker.js) and this talks to it as a GUI talks to
// an engine program, line by line.

export class Engine {
  // onError(text) hears what the engine writes to its error stream;
  // onFailure(text), that the worker could not run.
  constructor(edition, { onError = () => {}, onFailure = () => {} } = {}) {
    this.edition = edition;
    this.options = [];
    this.name = '';
    this.listeners = new Set();
    // The searches started and not yet answered, oldest first. The engine
    // answers every "go" with one "bestmove", in order, and a "go" sent
    // during a search ends that search first: so a "bestmove" answers the
    // oldest, and the "info" lines belong to it.
    this.searches = [];
    this.listeners.add((line) => this.searchLine(line));
    this.worker = new Worker(`engine/engine-worker.js?edition=${edition}`);
    this.worker.onmessage = (event) => {
      const data = event.data;
      if (typeof data === 'string') for (const listener of [...this.listeners]) listener(data);
      else if (data && data.error) onError(data.error);
    };
    this.worker.onerror = (event) => onFailure(event.message || 'the engine stopped');
  }

  send(line) {
    this.worker.postMessage(line + '\n');
  }

  // Resolves with the first line for which `test` is true.
  waitFor(test) {
    return new Promise((resolve) => {
      const listener = (line) => {
        if (!test(line)) return;
        this.listeners.delete(listener);
        resolve(line);
      };
      this.listeners.add(listener);
    });
  }

  // The handshake: "uci" (the program starts at its console, which hands
  // over to UCI mode), the options it offers, then "isready".
  async start() {
    const optionLines = [];
    const collect = (line) => {
      if (line.startsWith('option name ')) optionLines.push(line);
      if (line.startsWith('id name ')) this.name = line.slice('id name '.length);
    };
    this.listeners.add(collect);
    const ok = this.waitFor((line) => line === 'uciok');
    this.send('uci');
    await ok;
    this.listeners.delete(collect);
    this.options = optionLines.map(parseOption);
    // The page brings no openings of its own: its games take their first
    // moves from the book inside the build, which a UCI engine leaves off
    // unless told.
    if (this.options.some((o) => o.name === 'OwnBook')) this.send('setoption name OwnBook value true');
    await this.ready();
  }

  async ready() {
    const ok = this.waitFor((line) => line === 'readyok');
    this.send('isready');
    await ok;
  }

  // Sets the position; resolves with the engine's reason when it refuses it
  // (it then keeps the one it had), or null.
  async setPosition(command) {
    let refusal = null;
    const listen = (line) => {
      const match = /^info string (.*); the position stays as it was$/.exec(line);
      if (match) refusal = match[1];
    };
    this.listeners.add(listen);
    this.send(command);
    await this.ready();
    this.listeners.delete(listen);
    return refusal;
  }

  // Starts a search ("go" with these arguments) on the position set last;
  // onInfo hears each of its "info" lines. Resolves with the best move (UCI
  // text) once the engine has answered. A search still running is stopped
  // first.
  go(goArguments, onInfo = () => {}) {
    if (this.searches.length) this.send('stop');
    return new Promise((resolve) => {
      this.searches.push({ onInfo, resolve });
      this.send('go ' + goArguments);
    });
  }

  searchLine(line) {
    const search = this.searches[0];
    if (!search) return;
    if (line.startsWith('info ')) search.onInfo(line);
    if (!line.startsWith('bestmove')) return;
    this.searches.shift();
    search.resolve(line.split(/\s+/)[1]);
  }

  // Ends the running search, if any, and resolves once every search started
  // has answered.
  async stop() {
    if (!this.searches.length) return;
    const answered = this.waitFor((line) => line.startsWith('bestmove') && this.searches.length === 0);
    this.send('stop');
    await answered;
  }

  terminate() {
    this.listeners.clear();
    this.worker.terminate();
  }
}

function parseOption(line) {
  const match = /^option name (.*?) type (\S+)(.*)$/.exec(line);
  if (!match) return { name: line, type: 'unknown' };
  const option = { name: match[1], type: match[2] };
  for (const [, key, value] of match[3].matchAll(/\b(default|min|max) (\S+)/g)) option[key] = value;
  return option;
}

// The fields of an "info" line that the page shows.
export function parseInfo(line) {
  const words = line.trim().split(/\s+/);
  const info = {};
  for (let i = 1; i < words.length; ++i) {
    const word = words[i];
    if (word === 'pv') {
      info.pv = words.slice(i + 1);
      break;
    }
    if (word === 'score') {
      info.score = { kind: words[i + 1], value: Number(words[i + 2]) };
      i += 2;
    } else if (['depth', 'nodes', 'nps', 'time'].includes(word)) {
      info[word] = Number(words[++i]);
    } else if (word === 'string') {
      break;
    }
  }
  return info;
}
