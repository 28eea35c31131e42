// The evaluation bar beside the board: White's share of the point as the
// white part of the bar (from White's side of the board), the score written
// at the end of the side ahead; a mate fills the bar and says "#n".
import { shortScore, spokenScore, whiteShare } from './assessment.js';

export class EvalBar {
  constructor(element) {
    this.element = element;
    this.fill = element.querySelector('.eval-fill');
    this.text = element.querySelector('.eval-text');
    this.show(null);
  }

  // `score` from White's side, or null for none.
  show(score) {
    const share = whiteShare(score);
    const percent = Math.round(share * 1000) / 10;
    this.fill.style.height = `${percent}%`;
    this.text.textContent = barText(score);
    this.element.classList.toggle('black-ahead', share < 0.5);
    this.element.setAttribute('aria-valuenow', String(percent));
    this.element.setAttribute('aria-valuetext', score ? `${spokenScore(score)} (${shortScore(score)})` : 'no evaluation');
  }

  // White's part of the bar is at the bottom when White is, at the top when
  // the board is seen from Black's side.
  orient(orientation) {
    this.element.classList.toggle('flipped', orientation === 'black');
  }
}

// The bar's few characters: pawns to one decimal without a sign ("0.4",
// "3.1": the end it is written at says whose), "#3" for a mate to come, the
// result once it is mate.
function barText(score) {
  if (!score) return '';
  if (score.kind === 'mate' && score.value === 0) return score.side > 0 ? '1-0' : '0-1';
  if (score.kind === 'mate') return `#${Math.abs(score.value)}`;
  return Math.abs(score.value / 100).toFixed(1);
}
