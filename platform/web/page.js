// What the web backend's peers share in the page: every element a peer draws
// is known by a handle, and the page's events wait in one queue until the
// program's message loop takes them. Event listeners only record and queue;
// the program's code runs from its loop alone, and decides everything: the
// page keeps only what the program handed it (the tab orders, which Tab
// chords move, the forms' minimum sizes).
var ctPage = {
  nodes: [null],
  queue: [],
  wake: null,
  pointer: null, // the last pointer position in the page, null outside it
  tabOrders: new Map(), // form element -> its tab stops, and where Tab and Shift+Tab go from each
  // For each chord of modifiers held with Tab (Shift 1, Ctrl 2, Alt 4, the
  // logo key 8, added), 1 to move forwards, -1 backwards, 0 to leave the
  // focus alone; handed over by the program at start-up (ct_application_start).
  tabMoves: [],
  focusKind: 0, // the focus message of a move the page is making itself, while it makes it
  leftWithWindow: null, // the element that lost the focus with the page's window

  add: function (node) {
    var handle = this.nodes.length;
    node.dataset.ctHandle = String(handle);
    this.nodes.push(node);
    return handle;
  },
  node: function (handle) { return this.nodes[handle]; },
  remove: function (handle) {
    var node = this.nodes[handle];
    if (node && node.parentNode) node.parentNode.removeChild(node);
    this.nodes[handle] = null;
  },
  handleOf: function (node) { return node && node.dataset && node.dataset.ctHandle ? Number(node.dataset.ctHandle) : 0; },

  post: function (kind, handle) {
    var last = this.queue[this.queue.length - 1];
    // A run of Input messages counts once (PageProtocol.h says why).
    if (!(kind === this.kInput && last && last[0] === this.kInput)) this.queue.push([kind, handle || 0]);
    if (this.wake) { var wake = this.wake; this.wake = null; wake(); }
  },
  // The next message packed as handle * kindSpan + kind; 0 when none is waiting.
  next: function () {
    var message = this.queue.shift();
    return message ? message[1] * this.kindSpan + message[0] : 0;
  },
  // Resolves when a message is waiting, or after timeoutMs (never when negative).
  waitForMessage: function (timeoutMs) {
    var page = this;
    if (page.queue.length > 0) return Promise.resolve();
    return new Promise(function (resolve) {
      var timer = 0;
      page.wake = function () { if (timer) clearTimeout(timer); resolve(); };
      if (timeoutMs >= 0) timer = setTimeout(function () { page.wake = null; resolve(); }, timeoutMs);
    });
  },

  // The handle of the program's element under the point, labels and disabled
  // controls included; 0 outside the program's forms.
  handleAt: function (x, y) {
    for (var node = document.elementFromPoint(x, y); node; node = node.parentElement)
      if (this.handleOf(node)) return this.handleOf(node);
    return 0;
  },

  listen: function () {
    var page = this;
    var input = function () { page.post(page.kInput, 0); };
    var pointer = function (event) { page.pointer = { x: event.clientX, y: event.clientY }; input(); };
    document.addEventListener('pointermove', pointer, true);
    document.addEventListener('pointerdown', pointer, true);
    document.addEventListener('pointerup', pointer, true);
    document.documentElement.addEventListener('pointerleave', function () { page.pointer = null; input(); });
    ['keydown', 'keyup', 'input', 'focusin', 'focusout', 'wheel', 'click'].forEach(function (type) {
      document.addEventListener(type, input, true);
    });
    // Where each control's focus came from, and whether it went with the
    // window: the program decides what follows (an edit's selection).
    document.addEventListener('focusin', function (event) {
      var handle = page.handleOf(event.target);
      if (!handle) return;
      var back = page.leftWithWindow === event.target;
      page.leftWithWindow = null;
      page.post(page.focusKind || (back ? page.kFocusByActivation : page.kFocusByPointer), handle);
    }, true);
    document.addEventListener('focusout', function (event) {
      var handle = page.handleOf(event.target);
      if (!handle) return;
      var withWindow = event.relatedTarget === null && !document.hasFocus();
      page.leftWithWindow = withWindow ? event.target : null;
      page.post(withWindow ? page.kFocusLeftWithWindow : page.kFocusLeft, handle);
    }, true);
    window.addEventListener('languagechange', function () { page.post(page.kLanguage, 0); });
  },

  // Tab and Shift+Tab to where the form sends the focus from the stop that
  // has it, or from outside the order.
  tab: function (form, event) {
    var order = this.tabOrders.get(form);
    // WebKitGTK names Tab with Shift held "Unidentified"; its code is still Tab.
    var tab = event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');
    if (!tab || !order) return;
    var held = (event.shiftKey ? 1 : 0) + (event.ctrlKey ? 2 : 0) + (event.altKey ? 4 : 0) + (event.metaKey ? 8 : 0);
    var move = this.tabMoves[held];
    if (!move) return;
    var at = order.stops.indexOf(document.activeElement);
    var targets = at < 0 ? order.fromOutside : order.fromStop[at];
    var target = move > 0 ? targets.next : targets.previous;
    if (!target) return;
    event.preventDefault();
    this.focusByKeyboard(target);
  },
  // Moves the focus there, telling the program that it came by keyboard or
  // by the form's activation (kind).
  moveFocus: function (node, kind) {
    // Focusing the element that has the focus fires no event: the program
    // hears of it all the same.
    if (document.activeElement === node) { this.post(kind, this.handleOf(node)); return; }
    this.focusKind = kind;
    try { node.focus({ preventScroll: false }); } finally { this.focusKind = 0; }
  },
  focusByKeyboard: function (node) { this.moveFocus(node, this.kFocusByKeyboard); },
};

// The message kinds (kInput, kClick, ...) and their packing (kindSpan) come
// from the program when it starts (PageProtocol.h, ct_application_start).

// A JavaScript text as a UTF-8 copy on the program's heap, for TakeText (WebPage.h).
ctPage.newText = function (text) {
  var size = lengthBytesUTF8(text) + 1;
  var pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
};

// The decimal symbol of the page's language, as the browser's number format
// gives it. Its first number format takes a while (some 30 ms in Chromium):
// the first reading, at start-up, comes from the table the page carries
// (decimal_symbols.js, which the browsers the page is tested in agree with)
// when it knows the language; once the form has been painted the browser is
// asked all the same, and where it answers otherwise the program hears of a
// change of language and reads again, from the browser.
ctPage.browserDecimalSymbol = function () {
  var symbol = '.';
  try {
    var parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    for (var i = 0; i < parts.length; ++i) if (parts[i].type === 'decimal') symbol = parts[i].value;
  } catch (error) {}
  return symbol;
};
ctPage.decimalSymbol = function () {
  var page = this;
  var known = page.decimalSymbolRead ? null : page.tableDecimalSymbol(navigator.language);
  page.decimalSymbolRead = true;
  if (known === null) return page.browserDecimalSymbol();
  requestAnimationFrame(function () {
    setTimeout(function () { if (page.browserDecimalSymbol() !== known) page.post(page.kLanguage, 0); }, 0);
  });
  return known;
};
// The table's symbol for a language tag: the entry of the tag, else of the
// tag without its last subtag, and so on; null where the table says to ask
// the browser, knows none, or the tag has extensions (-u-, -x-, ...).
ctPage.tableDecimalSymbol = function (language) {
  if (typeof language !== 'string' || !/^[a-z]{2,3}(-[a-z0-9]{2,8})*$/i.test(language)) return null;
  var table = ctDecimalSymbolTable;
  var listed = function (tags, tag) { return (' ' + tags + ' ').indexOf(' ' + tag + ' ') >= 0; };
  for (var tag = language.toLowerCase(); ; tag = tag.slice(0, tag.lastIndexOf('-'))) {
    if (listed(table.ask, tag)) return null;
    for (var symbol in table.symbols) if (listed(table.symbols[symbol], tag)) return symbol;
    if (tag.indexOf('-') < 0) return null;
  }
};

// The program's loop has ended (its main form closed): the page is told,
// when it asks to be (Module.onProgramEnd), to say so in its own words.
ctPage.ended = function () {
  if (typeof Module['onProgramEnd'] === 'function') Module['onProgramEnd']();
};

// Where the program's forms go: the page's own place for them, else its body.
ctPage.root = function () { return document.getElementById('ct-desktop') || document.body; };

// A new element of that tag in a form's client area.
ctPage.create = function (tag, className, content) {
  var node = document.createElement(tag);
  node.className = className;
  this.node(content).appendChild(node);
  return this.add(node);
};

// Dragging the status bar's grip resizes its form, as dragging the frame does.
ctPage.dragGrip = function (bar, event) {
  var form = bar.closest('.ct-form');
  if (!form || form.classList.contains('ct-maximized')) return;
  event.preventDefault();
  var startX = event.clientX, startY = event.clientY;
  var width = form.offsetWidth, height = form.offsetHeight;
  var move = function (moved) {
    form.style.width = Math.max(form.ctMinimum.width, width + moved.clientX - startX) + 'px';
    form.style.height = Math.max(form.ctMinimum.height, height + moved.clientY - startY) + 'px';
  };
  var up = function () {
    document.removeEventListener('pointermove', move, true);
    document.removeEventListener('pointerup', up, true);
  };
  document.addEventListener('pointermove', move, true);
  document.addEventListener('pointerup', up, true);
};

// The look: the system's colours where the browser has them (ButtonFace,
// Field, ...), a frame of 4 pixels and a caption bar of 24 around the client
// area, so that the design's outer size leaves the client area it was made for.
ctPage.css = [
  '.ct-form{position:absolute;box-sizing:border-box;display:flex;flex-direction:column;',
  'border:4px solid #b9b5ad;border-top-color:#dcd9d2;border-left-color:#dcd9d2;background:ButtonFace;',
  'color:ButtonText;overflow:hidden}',
  '.ct-form.ct-maximized{position:fixed;left:0!important;top:0!important;width:auto!important;',
  'height:auto!important;right:0;bottom:0}',
  '.ct-form.ct-minimized{position:fixed;left:0!important;top:auto!important;bottom:0;width:240px!important;',
  'height:auto!important;min-height:0!important}',
  '.ct-form.ct-minimized .ct-client{display:none}',
  '.ct-caption-bar{flex:none;height:24px;box-sizing:border-box;display:flex;align-items:center;',
  'padding:0 2px 0 6px;background:#2c5aa0;color:#fff;font-size:12px;user-select:none}',
  '.ct-caption{flex:1;white-space:pre;overflow:hidden;text-overflow:ellipsis}',
  '.ct-box{width:18px;height:16px;margin-left:2px;padding:0;border:1px solid #fff;background:#d4d0c8;',
  'font:bold 10px sans-serif;line-height:12px;color:#000}',
  '.ct-minimize::before{content:"_"}.ct-maximize::before{content:"\\25a1"}.ct-close::before{content:"\\2715"}',
  '.ct-client{flex:1;position:relative;overflow:auto;min-height:0}',
  '.ct-content{position:relative;width:100%;height:100%;box-sizing:border-box}',
  '.ct-label,.ct-measure{position:absolute;white-space:pre;line-height:normal;cursor:default}',
  '.ct-measure{visibility:hidden;left:0;top:0}',
  '.ct-edit{position:absolute;box-sizing:border-box;margin:0;padding:0 3px;font:inherit;',
  'border:2px inset #c8c4bc;background:Field;color:FieldText;border-radius:0}',
  '.ct-button{position:absolute;box-sizing:border-box;margin:0;padding:0;font:inherit;display:flex;',
  'align-items:center;justify-content:center;white-space:pre;color:ButtonText;background:ButtonFace;',
  'border:2px outset #e0ddd6;border-radius:0}',
  '.ct-button:active{border-style:inset}',
  '.ct-glyph{position:absolute;display:none}',
  '.ct-button:not(:disabled) .ct-glyph.ct-enabled,.ct-button:disabled .ct-glyph.ct-disabled{display:block}',
  '.ct-button-caption{position:absolute;display:flex;align-items:center;left:var(--ct-on-left);',
  'top:var(--ct-on-top);width:var(--ct-on-width);height:var(--ct-on-height)}',
  '.ct-button:disabled .ct-button-caption{left:var(--ct-off-left);top:var(--ct-off-top);',
  'width:var(--ct-off-width);height:var(--ct-off-height)}',
  '.ct-status-bar{position:absolute;box-sizing:border-box;display:flex;align-items:center;padding:0 2px;',
  'border-top:1px solid #b9b5ad;cursor:default}',
  '.ct-status-text{flex:1;white-space:pre;overflow:hidden;text-overflow:ellipsis;padding:0 2px}',
  '.ct-grip{flex:none;width:14px;height:14px;align-self:flex-end;cursor:nwse-resize;',
  'background:repeating-linear-gradient(135deg,transparent 0 3px,#8a867e 3px 4px,#fff 4px 5px)}',
  '.ct-report{padding:0;border:2px outset #e0ddd6;background:ButtonFace;color:ButtonText;',
  'font:13px sans-serif;max-width:calc(100vw - 32px);max-height:calc(100vh - 32px);min-width:240px}',
  '.ct-report::backdrop{background:transparent}',
  '.ct-report[open]{display:flex;flex-direction:column}',
  '.ct-report-body{display:flex;align-items:flex-start;gap:12px;padding:14px 16px;overflow:auto}',
  '.ct-report-text{margin:0;white-space:pre-wrap;overflow-wrap:anywhere;align-self:center}',
  '.ct-stop-icon{flex:none;width:32px;height:32px;border-radius:50%;background:#c8102e;',
  'box-shadow:inset 0 0 0 2px #7a0016;position:relative}',
  '.ct-stop-icon::before,.ct-stop-icon::after{content:"";position:absolute;left:14px;top:7px;width:4px;',
  'height:18px;background:#fff;transform:rotate(45deg)}',
  '.ct-stop-icon::after{transform:rotate(-45deg)}',
  '.ct-report-buttons{display:flex;justify-content:center;padding:0 16px 12px}',
  '.ct-report-buttons button{min-width:88px;height:26px;font:inherit}',
].join('');
