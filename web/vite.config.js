import { defineConfig } from 'vite';

// The page is built into dist/; the engine's files (public/engine/ and the
// Emscripten build's modules, copied in by scripts/build.sh) sit beside it.
export default defineConfig({
  base: './',
  build: { outDir: 'dist', emptyOutDir: true, target: 'es2022' },
});
