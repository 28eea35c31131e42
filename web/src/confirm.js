// A question asked in the page (the browser's own confirm box blocks the
// page, the engine's answers included, and looks like an error): resolves
// true when the person confirms, false on the other button or Escape.
export function askInPage(question, confirmLabel) {
  const dialog = document.getElementById('confirm');
  dialog.querySelector('.question').textContent = question;
  const yes = dialog.querySelector('.yes');
  yes.textContent = confirmLabel;
  return new Promise((resolve) => {
    dialog.onclose = () => resolve(dialog.returnValue === 'yes');
    dialog.returnValue = '';
    dialog.showModal();
    // The safe choice has the focus: Enter keeps the game.
    dialog.querySelector('.no').focus();
  });
}
