// The game and the settings kept in the browser's storage, so that a
// reload or a closed tab finds them again. What is kept is plain data,
// written by the page after every change; a store that cannot be read
// (another version's, or damaged) is dropped rather than trusted.

const KEY = 'quor.page.v1';

export function loadSaved() {
  try {
    const saved = JSON.parse(localStorage.getItem(KEY));
    return saved && typeof saved === 'object' ? saved : {};
  } catch {
    return {};
  }
}

// part: 'game' or 'settings'; value: plain data, or null to forget it.
export function save(part, value) {
  const saved = loadSaved();
  if (value === null) delete saved[part];
  else saved[part] = value;
  try {
    localStorage.setItem(KEY, JSON.stringify(saved));
  } catch {
    // Storage full or refused (a private window): the page still works,
    // it only forgets on reload.
  }
}
