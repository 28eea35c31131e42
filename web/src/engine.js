// The page's side of UCI: the engine runs in a Web Worker
// (public/engine/engine-worker.js) and this talks to it as a GUI talks to
// an engine program, line by line.
//
// It also watches that the engine is alive, as a GUI watches an engine
// program: the module must load and answer "uci" and "isready" in time,
// and while a search runs it is asked "isready" every few seconds (the
// engine answers at once, even mid-search). When the worker fails to load,
// crashes, ends, or stops answering, the engine is given up: onFailure
// hears why, once, and the promises of what was asked of it are left
// unanswered (a page starts a new Engine to go on).

// The handshake includes loading and compiling the module.
const HANDSHAKE_MS = 30000;
const READY_MS = 10000;
const WATCH_MS = 5000;

export class Engine {
  // onError(text) hears what the engine writes to its error stream;
  // onFailure(text), that the engine cannot go on, in words for the person.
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
    // "isready" is answered in the order asked: the n-th "readyok" answers
    // the n-th "isready".
    this.readyAsked = 0;
    this.readySeen = 0;
    this.watch = null;
    this.failed = null;
    this.failure = new Promise((resolve) => {
      this.onFailure = (reason) => {
        onFailure(reason);
        resolve(reason);
      };
    });
    this.listeners.add((line) => this.searchLine(line));
    this.listeners.add((line) => line === 'readyok' && ++this.readySeen);
    this.worker = new Worker(`engine/engine-worker.js?edition=${edition}`);
    this.worker.onmessage = (event) => {
      const data = event.data;
      if (typeof data === 'string') for (const listener of [...this.listeners]) listener(data);
      else if (data && data.error) onError(data.error);
      else if (data && data.failure) this.fail(`Quor ${edition} could not run (${data.failure})`);
      else if (data && 'exit' in data) this.fail(`Quor ${edition} has stopped (exit status ${data.exit})`);
    };
    this.worker.onerror = (event) => {
      event.preventDefault();
      this.fail(`Quor ${edition} could not run (${event.message || 'its files could not be loaded'})`);
    };
  }

  // Gives the engine up: the worker ends and nothing it was asked is answered.
  fail(reason) {
    if (this.failed) return;
    this.failed = reason;
    clearInterval(this.watch);
    this.listeners.clear();
    this.searches = [];
    this.worker.terminate();
    this.onFailure(reason);
  }

  send(line) {
    if (!this.failed) this.worker.postMessage(line + '\n');
  }

  // Resolves with `promise`; gives the engine up when that takes longer
  // than `ms`.
  inTime(promise, ms, what) {
    const timer = setTimeout(() => this.fail(`Quor ${this.edition} stopped answering (no reply to ${what} in ${ms / 1000} s)`), ms);
    return promise.finally(() => clearTimeout(timer));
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
  // over to UCI mode), the options it offers, then "isready". Resolves with
  // null once the engine is ready, or with the reason it failed.
  start() {
    return Promise.race([this.handshake().then(() => null), this.failure]);
  }

  async handshake() {
    const optionLines = [];
    const collect = (line) => {
      if (line.startsWith('option name ')) optionLines.push(line);
      if (line.startsWith('id name ')) this.name = line.slice('id name '.length);
    };
    this.listeners.add(collect);
    const ok = this.waitFor((line) => line === 'uciok');
    this.send('uci');
    await this.inTime(ok, HANDSHAKE_MS, '"uci"');
    this.listeners.delete(collect);
    // The worker loads the edition its address names; a stored copy of
    // another one must not play under this one's name.
    if (this.name !== `Quor ${this.edition}`) this.fail(`the engine that answered is ${this.name}, not Quor ${this.edition}`);
    this.options = optionLines.map(parseOption);
    // The page brings no openings of its own: its games take their first
    // moves from the book inside the build, which a UCI engine leaves off
    // unless told.
    if (this.options.some((o) => o.name === 'OwnBook')) this.send('setoption name OwnBook value true');
    await this.ready();
  }

  async ready() {
    const asked = ++this.readyAsked;
    const ok = this.waitFor(() => this.readySeen >= asked);
    this.send('isready');
    await this.inTime(ok, READY_MS, '"isready"');
  }

  // Sets the position; resolves with the engine's reason when it refuses it
  // (it then keeps the one it had), or null. The engine names the text it
  // refused, then why ("illegal position <FEN>: White has two kings, not
  // one"): the reason is what follows the last ": " (no FEN field holds a
  // blank).
  async setPosition(command) {
    let refusal = null;
    const listen = (line) => {
      const match = /^info string (.*); the position stays as it was$/.exec(line);
      if (match) refusal = match[1].slice(match[1].lastIndexOf(': ') + 2);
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
    this.watchSearches();
    return new Promise((resolve) => {
      this.searches.push({ onInfo, resolve });
      this.send('go ' + goArguments);
    });
  }

  // While searches run, "isready" every few seconds: an engine that has
  // died or hangs mid-search is found even when nothing else is asked.
  watchSearches() {
    if (this.watch || this.failed) return;
    let asking = false;
    this.watch = setInterval(() => {
      if (!this.searches.length) {
        clearInterval(this.watch);
        this.watch = null;
      } else if (!asking) {
        asking = true;
        this.ready().then(() => (asking = false));
      }
    }, WATCH_MS);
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
    this.failed = 'ended by the page';
    clearInterval(this.watch);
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
