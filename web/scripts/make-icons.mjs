// Draws the page's PNG icons from public/icons/icon.svg in headless
// Chromium (Debian's), for the web manifest: 192 and 512 pixels, and a
// maskable 512 whose picture keeps inside the middle 80% that a launcher
// may crop to. Run by hand after a change of the picture:
//   node scripts/make-icons.mjs
import { readFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from '../tests/support.mjs';

const icons = join(dirname(fileURLToPath(import.meta.url)), '../public/icons');
const svg = await readFile(join(icons, 'icon.svg'), 'utf8');
const browser = await launchBrowser();
const page = await browser.newPage();
for (const [name, size, inset] of [
  ['icon-192.png', 192, 0],
  ['icon-512.png', 512, 0],
  ['icon-512-maskable.png', 512, 0.1],
]) {
  await page.setViewportSize({ width: size, height: size });
  const pad = Math.round(size * inset);
  await page.setContent(
    `<body style="margin:0;background:#3c6e47"><div style="padding:${pad}px">` +
      `<img style="display:block;width:${size - 2 * pad}px;height:${size - 2 * pad}px" src="data:image/svg+xml,${encodeURIComponent(svg)}"></div></body>`,
  );
  await page.screenshot({ path: join(icons, name), omitBackground: inset === 0 });
}
await browser.close();
