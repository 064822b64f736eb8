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
    // A pole, and where a piece lies: its pole's key and place, and its level.
    pole: (key, place) => `${key}, ${place}`,
    where: (key, place, level) => `${key}, ${place}, ${level}`,
    list: parts => parts.join(', '),
    sentence: text => `${text}.`,
    sentences: texts => texts.join(' '),
    dark: 'dark', light: 'light', empty: 'empty', selected: 'selected', full: 'full',
    poles: 'Poles',
    drop: 'Drop',
    sideView: 'Side view',
    board: 'The board',
    answerField: 'Answer',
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
    fourInARow: line => `Four in a row: ${line}.`,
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
      'Select a pole with its key (1 2 3 4, q w e r, a s d f, z x c v), a tap on the pole or ' +
      'its pad button, then press Enter, Drop or the pole again to drop a piece there. A piece ' +
      "drops only on a pole that you chose since the last move: after the computer's move its " +
      'pole is selected, and your first press chooses it. Drag the board to turn it; "Side ' +
      'view" turns it to the view from the side, and back to where it was.',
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
    pole: (key, place) => `${key}（${place}）`,
    where: (key, place, level) => `${key}（${place}）の${level}`,
    list: parts => parts.join('、'),
    sentence: text => `${text}。`,
    sentences: texts => texts.join(''),
    dark: '黒', light: '白', empty: '空き', selected: '選択中', full: '満杯',
    poles: '柱',
    drop: '打つ',
    sideView: '横から見る',
    board: '盤',
    answerField: '答え',
    caption: n => ['1段目（いちばん下）', '2段目', '3段目', '4段目（いちばん上）'][n],
    start: ['あなたが先手（黒）です。柱を選んでください。',
      'あなたが後手（白）です。コンピューターが先に打ちます。',
      'コンピューター同士の対局です。結果をお知らせします。'],
    you: 'あなた', computer: 'コンピューター',
    move: (who, where) => `${who}は${where}に打ちました。`,
    watchedMove: (count, colour, where) => `${count}手目、${colour}は${where}に打ちました。`,
    yourTurn: 'あなたの番です。',
    outcome: { you: 'あなたの勝ちです。', computer: 'コンピューターの勝ちです。',
      first: '先手（黒）の勝ちです。', second: '後手（白）の勝ちです。', draw: '引き分けです。' },
    result: (moves, outcome) => `${moves}手で終局しました。${outcome}`,
    // A key beside a level number is named as a pole, so that the two are heard apart.
    cells: (keys, levels) => new Set(levels).size === 1
      ? `柱${keys.join('、')}の${levels[0]}段目`
      : keys.map((key, i) => `柱${key}の${levels[i]}段目`).join('、'),
    fourInARow: line => `一直線に並んだのは${line}です。`,
    lastMove: (colour, where) => `${colour}が最後に打ったのは${where}です。`,
    noMoves: 'まだ誰も打っていません。',
    isFull: key => `柱${key}は満杯です。`,
    noPole: '柱が選ばれていません。',
    toDrop: 'Enterを押すか、同じ柱をもう一度タップすると、そこに打ちます。',
    over: '対局はもう終わっています。',
    question: '1なら先手、2なら後手で対局し、3ならコンピューター同士の対局を観戦します。',
    reprompt: '1、2、3のどれかを入力してください。',
    noWebGL: 'WebGLがオフになっているか、このブラウザーで使えないため、盤を描けません。' +
      '下のパッドで盤を上から見ながら、対局を続けられます。',
    rules: '行・列・柱の向き、平面の斜め、立方体を貫く斜めのいずれかに、自分の駒を一直線に' +
      '四つ並べたほうが勝ちです。どこにも並ばないまま64か所すべてが埋まると引き分けです。',
    help: [
      '質問には1、2、3のどれかで答えます。1なら先手、2なら後手で対局し、3ならコンピューター' +
      `同士の対局を観戦します（1手ごとに${WATCHED_PACE / 1000}秒待ちます）。`,
      '柱を選ぶには、柱のキー（1 2 3 4、q w e r、a s d f、z x c v）を押すか、盤の柱かパッドの' +
      'ボタンをタップします。その柱をタップすると、1回目で選び、2回目で打ちます。Enterか' +
      '「打つ」を押しても、選んだ柱に打ちます。打てるのは、前の手のあとで自分が選んだ柱だけ' +
      'です。コンピューターが打った柱は選択中になりますが、最初の一押しではその柱を選ぶだけ' +
      'です。盤はドラッグで回せます。「横から見る」を押すと盤を真横から見られ、もう一度押すと' +
      '元の向きに戻ります。',
      'パッドは盤を上から見たものです。キーボードのいちばん上の行が1行目、左の列が1列目です。' +
      '各柱の駒を下から順に示します。黒は先手、縁取りのある白は後手の駒です。赤い三角は' +
      'それぞれが最後に打った駒、横長の四角は一直線に並んだ四つの駒、点線の枠は次に打つ駒が' +
      '入る場所を示します。太い枠は選択中の柱、斜線は満杯の柱です。上の盤にも同じ意味の印が' +
      '出ます。赤い三角、次の駒が入る場所を示す点線の輪、一直線に並んだ四つの駒を線で結んだ' +
      '輪です。対局が終わったあと、「もう一局」を押すと新しい対局が始まります。',
      'スクリーンリーダーでは、Tabキーで盤に入り、矢印キーか柱のキーで柱から柱へ移動します。' +
      '各柱の駒を下から順に読み上げ、すべての手をお知らせします。「文字で見る盤面」では、' +
      '盤を段ごとに読めます。',
    ],
  },
};

// The words of the page's language: Japanese where the browser's is, English otherwise.
export const words = /^ja\b/i.test(globalThis.navigator?.language) ? pageWords.ja
  : pageWords.en;
