// Stryker disable StringLiteral: the words' own text, which a test would only repeat.
// Every sentence that the page says or shows, one table a language. The page speaks the
// browser's language where it is Japanese, and English otherwise; its help shows both tables'
// help (make-page.mjs writes it into the page). Places are counted as the key block lies: key
// row 1 at the top, column 1 at the left, level 1 at the bottom.
//
// Japanese sentences put no space between Japanese and Latin letters or digits, and use
// full-width punctuation; a move is 打つ, a pole that takes no more pieces 満杯.
import { WATCHED_PACE } from './pace.js';

export const pageWords = {
  en: {
    lang: 'en',
    row: r => `row ${r}`,
    column: c => `column ${c}`,
    place: (r, c) => `row ${r}, column ${c}`,
    level: n => `level ${n}`,
    list: parts => parts.join(', '),
    sentence: text => `${text}.`,
    sentences: texts => texts.join(' '),
    dark: 'dark', light: 'light', empty: 'empty', selected: 'selected', full: 'full',
    poles: 'Poles',
    drop: 'Drop',
    sideView: 'Side view',
    caption: n => ['Level 1, the bottom', 'Level 2', 'Level 3', 'Level 4, the top'][n],
    start: ['You move first, with the dark pieces. Choose a pole.',
      'You move second, with the light pieces; the computer moves first.',
      'The computer plays both sides; the result will be announced.'],
    you: 'You', computer: 'Computer',
    move: (who, where) => `${who}: ${where}.`,
    watchedMove: (count, colour, where) => `Move ${count}, ${colour}: ${where}.`,
    yourTurn: 'Your turn.',
    outcome: { you: 'you win.', computer: 'the computer wins.',
      first: 'dark, the first mover, wins.', second: 'light, the second mover, wins.',
      draw: 'a draw.' },
    result: (moves, outcome) => `Game over after ${moves} moves: ${outcome}`,
    // A line's cells: its keys at one level, or each key at its own.
    cells: (keys, levels) => new Set(levels).size === 1
      ? `${keys.join(', ')} at level ${levels[0]}`
      : keys.map((key, i) => `${key} at level ${levels[i]}`).join(', '),
    fourInARow: lines => `Four in a row: ${lines.join('; and ')}.`,
    lastMove: (colour, where) => `Last move of ${colour}: ${where}.`,
    noMoves: 'No moves yet.',
    isFull: key => `Pole ${key} is full.`,
    noPole: 'No pole is chosen.',
    toDrop: 'Press Enter or tap it again to drop a piece.',
    over: 'The game is over.',
    question: 'The game asks in Japanese who moves first: answer 1 to move first, 2 to move ' +
      'second, or 3 to watch the computer play both sides.',
    reprompt: 'The game did not take that answer: ちゃんと選べ！ means "choose properly!". ' +
      'Answer 1, 2 or 3.',
    noWebGL: 'This browser cannot draw the board: WebGL is off or unavailable. The pad below ' +
      'shows the board from above, and the game plays on from it.',
    rules: 'Four of your pieces in one straight line win: along a row, a column or a pole, ' +
      'or diagonally across a plane or through the cube. If all 64 places fill without such ' +
      'a line, the game is a draw.',
    help: [
      'Answer 1 to move first, 2 to move second, or 3 to watch the computer play both ' +
      `sides, ${WATCHED_PACE / 1000} seconds a move.`,
      'Select a pole with its key (1234 / qwer / asdf / zxcv), a tap on the pole or its pad ' +
      'button, then press Enter, Drop or the pole again to drop a piece there. A piece drops ' +
      "only on a pole that you chose since the last move: after the computer's move its pole " +
      'is selected, and your first press chooses it. Drag the board to turn it; "Side view" ' +
      'turns it to the view from the side, and back to where it was.',
      'The pad is the board seen from above: row 1 is the top row of keys, column 1 the left. ' +
      'Each pole shows its pieces from the bottom up: dark for the first mover, light and ' +
      "edged for the second, a red pointer at each side's last piece, long squares for a " +
      'line of four, and a dashed slot where your piece would land. A thick frame marks the ' +
      'selected pole, hatching a full one. The board above shows the same marks: red ' +
      'pointers, a dashed ring where your piece would land, and rings joined by a line for ' +
      'the four in a row. After the result, "Play again" starts a new game.',
      'With a screen reader, press Tab to enter the board and move with the arrow keys or the ' +
      'pole keys: each pole says its pieces from the bottom up, and every move is announced. ' +
      '"The board as text" reads the board one level at a time.',
    ],
  },
  ja: {
    lang: 'ja',
    row: r => `${r}行目`,
    column: c => `${c}列目`,
    place: (r, c) => `${r}行目、${c}列目`,
    level: n => `${n}段目`,
    list: parts => parts.join('、'),
    sentence: text => `${text}。`,
    sentences: texts => texts.join(''),
    dark: '黒', light: '白', empty: '空き', selected: '選択中', full: '満杯',
    poles: '柱',
    drop: '打つ',
    sideView: '横から見る',
    caption: n => ['1段目（いちばん下）', '2段目', '3段目', '4段目（いちばん上）'][n],
    start: ['あなたが先手（黒）です。柱を選んでください。',
      'あなたが後手（白）です。コンピュータが先に打ちます。',
      'コンピュータ同士の対局です。結果をお知らせします。'],
    you: 'あなた', computer: 'コンピュータ',
    move: (who, where) => `${who}は${where}に打ちました。`,
    watchedMove: (count, colour, where) => `${count}手目、${colour}は${where}に打ちました。`,
    yourTurn: 'あなたの番です。',
    outcome: { you: 'あなたの勝ちです。', computer: 'コンピュータの勝ちです。',
      first: '先手（黒）の勝ちです。', second: '後手（白）の勝ちです。', draw: '引き分けです。' },
    result: (moves, outcome) => `${moves}手で終局しました。${outcome}`,
    cells: (keys, levels) => new Set(levels).size === 1
      ? `${keys.join('、')}の${levels[0]}段目`
      : keys.map((key, i) => `${key}の${levels[i]}段目`).join('、'),
    fourInARow: lines => `四つ並んだのは${lines.join('と、')}です。`,
    lastMove: (colour, where) => `${colour}が最後に打ったのは${where}です。`,
    noMoves: 'まだ誰も打っていません。',
    isFull: key => `${key}の柱は満杯です。`,
    noPole: '柱が選ばれていません。',
    toDrop: 'Enterを押すか、もう一度タップすると打ちます。',
    over: '対局は終わっています。',
    question: '1なら先手、2なら後手で対局し、3ならコンピューター同士の対局を観戦します。',
    reprompt: '答えは1、2、3のどれかです。',
    noWebGL: 'WebGLが使えないため、盤を描けません（オフか、このブラウザーにありません）。' +
      '下のパッドが盤を上から見せ、対局はそこで続けられます。',
    rules: '行、列、柱のどれかの向きか、平面の斜めか、立方体を貫く斜めに、自分の駒を一直線に' +
      '四つ並べたほうが勝ちです。どこにも並ばないまま64か所すべてが埋まれば引き分けです。',
    help: [
      '質問には1、2、3のどれかで答えます。1なら先手、2なら後手、3ならコンピュータ同士の対局を' +
      `観戦します（1手ごとに${WATCHED_PACE / 1000}秒待ちます）。`,
      '柱のキー（1234／qwer／asdf／zxcv）か、盤の柱やパッドのボタンのタップで柱を選び、Enter' +
      'か「打つ」を押すか、同じ柱をもう一度タップすると、そこに打ちます。打てるのは、前の手の' +
      'あとで自分が選んだ柱だけです。コンピューターが打った柱は選択中になりますが、最初の' +
      '一押しはその柱を選ぶだけです。盤はドラッグで回ります。「横から見る」を押すと盤を' +
      '真横から見られ、もう一度押すと元の向きに戻ります。',
      'パッドは上から見た盤です。キーのいちばん上の行が1行目、左の列が1列目です。柱ごとに駒を' +
      '下から順に示します。黒は先手、縁取りのある白は後手、赤い三角はそれぞれが最後に打った' +
      '駒、横長の四角は一直線に並んだ四つの駒、点線の枠は次に打つ駒が入る場所です。太い枠は' +
      '選択中の柱、斜線は満杯の柱です。上の盤にも同じ印が出ます。赤い三角、点線の輪は次の' +
      '駒が入る場所、線で結んだ輪は並んだ四つです。対局が終わると、「もう一度」を押すと新しい' +
      '対局が始まります。',
      'スクリーンリーダーでは、Tabで盤に入り、矢印キーか柱のキーで柱を移ります。柱は駒を下から' +
      '読み上げ、手はすべて知らされます。「盤を文字で」では段ごとに盤を読めます。',
    ],
  },
};

// The words of the page's language: Japanese where the browser's is, English otherwise.
export const words = /^ja\b/i.test(globalThis.navigator?.language) ? pageWords.ja
  : pageWords.en;
