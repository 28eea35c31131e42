// Serves the built page (web/dist) on 127.0.0.1 with the headers that make
// it cross-origin isolated, which the engine's threads need for their shared
// memory: `node server/serve.mjs [DIR] [PORT]` (port 0 or none: a free one).
// Prints the address once it listens. Every answer also carries the
// page's content security policy and tells the browser not to guess types.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const root = resolve(process.argv[2] || 'dist');
const port = Number(process.argv[3] || process.env.PORT || 0);

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

const isolation = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
};

// The page loads nothing from elsewhere. Its scripts are its own files (and
// the engine's WebAssembly, which needs 'wasm-unsafe-eval' to be compiled);
// chessground places the pieces with inline styles, and its piece images
// and the page's icon are data: URLs (sounds may be too).
const policy = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "worker-src 'self'",
  "style-src 'self' 'unsafe-inline'",
  "img-src 'self' data:",
  "media-src 'self' data:",
  "connect-src 'self'",
  "manifest-src 'self'",
  "object-src 'none'",
  "base-uri 'self'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join('; ');

const headers = {
  ...isolation,
  'Content-Security-Policy': policy,
  'X-Content-Type-Options': 'nosniff',
};

// A request's path with its escapes decoded; undefined when an escape is
// malformed ("%E0%A4%A"), which the server answers with 400.
function decodedPath(urlPath) {
  try {
    return decodeURIComponent(urlPath);
  } catch {
    return undefined;
  }
}

async function fileFor(decoded) {
  const path = normalize(join(root, decoded));
  if (path !== root && !path.startsWith(root + sep)) return null;
  try {
    const info = await stat(path);
    return info.isDirectory() ? join(path, 'index.html') : path;
  } catch {
    return null;
  }
}

function answer(response, status, text) {
  response.writeHead(status, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' });
  response.end(text + '\n');
}

const server = createServer(async (request, response) => {
  const decoded = decodedPath(new URL(request.url, 'http://localhost').pathname);
  if (decoded === undefined) return answer(response, 400, 'bad request');
  const path = await fileFor(decoded);
  try {
    if (!path || (request.method !== 'GET' && request.method !== 'HEAD')) throw new Error('not found');
    const body = await readFile(path);
    response.writeHead(200, {
      ...headers,
      'Content-Type': types[extname(path)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    answer(response, 404, 'not found');
  }
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
