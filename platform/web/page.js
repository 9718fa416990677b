// The page's half of the browser backend: the game's windows as canvases and HTML elements,
// its menus, dialogs and message boxes, pointers, sounds and files; the player's input queued
// for the game's loop, which sleeps (Asyncify) until input comes or its next timer is due.
"use strict";

var TC = (function () {
  // Event kinds, as web_backend.cpp numbers them.
  var EV = { down: 1, move: 2, key: 3, command: 4, press: 5, typed: 6, select: 7, answer: 8,
             resize: 9, activate: 10, focus: 11, close: 12, import: 13, export: 14 };
  var KIND = { text: 0, button: 1, defbutton: 2, picture: 3, panel: 4, vline: 5, hline: 6,
               edit: 7, combo: 8, list: 9, textbox: 10 };
  var MENU = { item: 0, popup: 1, separator: 2 };
  var GRAYED = 1, CHECKED = 2;

  var queue = [];
  var waker = null, wakeTimer = null;
  var wins = {};            // window number -> { info, el, canvas, ctx, controls }
  var pictures = {};        // picture number -> data URL
  var pictureCanvases = {};
  var boxes = [];           // open message boxes, innermost last
  var keyTarget = 0;        // the window the player pressed last (keys go there)
  var mainWindow = 0;
  var openMenu = null;      // the popup element shown, if any
  var menuBars = {};        // window -> { items, corner }
  var pointerCss = "default", pointerResource = 0;
  var audio = null, sounds = {}, playing = null;
  var gameDir = "/home/web_user/.local/share/terracidadela";
  var folderSignature = "";
  var syncing = false, syncAgain = false;

  function $(id) { return document.getElementById(id); }
  function screen() { return $("screen"); }

  // ---- the loop's side ----

  function push(kind, args, text) {
    queue.push({ kind: kind, args: args || [], text: text });
    if (waker) {
      var w = waker;
      waker = null;
      if (wakeTimer !== null) { clearTimeout(wakeTimer); wakeTimer = null; }
      w();
    }
  }

  function sleep(ms, wakeUp) {
    if (queue.length) { setTimeout(wakeUp, 0); return; }
    waker = wakeUp;
    if (ms >= 0) {
      wakeTimer = setTimeout(function () {
        wakeTimer = null;
        if (waker) { var w = waker; waker = null; w(); }
      }, ms);
    }
  }

  function takeEvent() { return queue.shift(); }
  // The game has taken every input and sleeps until the next one or its next timer.
  function settled() { return queue.length === 0 && waker !== null; }

  function screenWidth() { return Math.max(200, screen().clientWidth); }
  function screenHeight() {
    // The main window's client area: the screen less its menu bar.
    var bar = document.querySelector(".tc-menubar");
    return Math.max(150, screen().clientHeight - (bar ? bar.offsetHeight : 28));
  }

  // ---- text helpers ----

  // A menu or control text with '&' marking its mnemonic: the element gets the text with the
  // mnemonic underlined, and remembers its letter.
  function setMnemonicText(el, text) {
    el.textContent = "";
    var letter = "";
    for (var i = 0; i < text.length; ++i) {
      var c = text[i];
      if (c === "&" && i + 1 < text.length) {
        if (text[i + 1] === "&") { el.appendChild(document.createTextNode("&")); ++i; continue; }
        var u = document.createElement("u");
        u.textContent = text[i + 1];
        el.appendChild(u);
        if (!letter) letter = text[i + 1].toLowerCase();
        ++i;
        continue;
      }
      el.appendChild(document.createTextNode(c));
    }
    el.normalize();
    if (letter) el.dataset.mnemonic = letter; else delete el.dataset.mnemonic;
    return letter;
  }
  function plain(text) { return text.replace(/&&/g, "\u0001").replace(/&/g, "").replace(/\u0001/g, "&"); }

  // ---- windows ----

  function rgbCss(c) { return "rgb(" + ((c >> 16) & 255) + "," + ((c >> 8) & 255) + "," + (c & 255) + ")"; }

  function created(info) {
    var old = wins[info.w];
    if (old) old.el.remove();
    var el = document.createElement("div");
    el.className = "tc-window tc-" + info.kind;
    el.dataset.handle = info.w;
    el.hidden = !info.visible;
    var body = el;
    if (info.kind !== "main") {
      var cap = document.createElement("div");
      cap.className = "tc-caption";
      var title = document.createElement("span");
      title.className = "tc-title";
      title.textContent = info.title;
      cap.appendChild(title);
      el.appendChild(cap);
      if (info.kind !== "dialog" || !info.modal) {
        var x = document.createElement("button");
        x.className = "tc-close";
        x.textContent = "\u00d7";
        x.title = "Close";
        x.tabIndex = -1;
        x.addEventListener("click", function () { push(EV.close, [info.w]); });
        cap.appendChild(x);
      }
      body = document.createElement("div");
      body.className = "tc-client";
      el.appendChild(body);
    } else {
      mainWindow = info.w;
      keyTarget = keyTarget || info.w;
      var bar = document.createElement("div");
      bar.className = "tc-menubar";
      bar.setAttribute("role", "menubar");
      el.appendChild(bar);
      body = document.createElement("div");
      body.className = "tc-client";
      el.appendChild(body);
    }
    if (info.dialog) el.dataset.dialog = info.resource;
    var canvas = document.createElement("canvas");
    canvas.dataset.window = info.kind;
    canvas.width = Math.max(1, info.cw);
    canvas.height = Math.max(1, info.ch);
    body.appendChild(canvas);
    var w = { info: info, el: el, body: body, canvas: canvas, ctx: canvas.getContext("2d"), controls: {} };
    wins[info.w] = w;
    if (!info.dialog) {
      hookCanvas(w);
      // The game's pointer over every window but the dialogs, a window made later too.
      canvas.style.cursor = pointerCss;
      canvas.dataset.pointer = pointerResource;
    }
    else hookDialogCanvas(w);
    if (info.dialog) for (var i = 0; i < info.controls.length; ++i) addControl(w, info.controls[i]);
    el.addEventListener("mousedown", function (e) {
      if (boxes.length) return;
      // A button of the tool bar chooses its tool and leaves the keys with the map, as on a
      // tool palette; a press on the bar's caption or frame gives them to the bar.
      if (info.kind === "toolbar" && e.target.closest && e.target.closest(".tc-button")) {
        e.preventDefault();
        return;
      }
      keyTarget = info.w;
      push(EV.activate, [info.w]);
    }, true);
    screen().appendChild(el);
    place(w);
  }

  function place(w) {
    var info = w.info;
    w.canvas.style.width = info.cw + "px";
    w.canvas.style.height = info.ch + "px";
    if (w.canvas.width !== Math.max(1, info.cw) || w.canvas.height !== Math.max(1, info.ch)) {
      w.canvas.width = Math.max(1, info.cw);
      w.canvas.height = Math.max(1, info.ch);
      w.cleared = true;   // a canvas that changes size loses its pixels
    }
    w.body.style.width = info.cw + "px";
    w.body.style.height = info.ch + "px";
    if (info.kind === "main") {
      w.el.style.left = "0px";
      w.el.style.top = "0px";
    } else {
      w.el.style.left = Math.max(0, info.x) + "px";
      w.el.style.top = Math.max(0, info.y) + "px";
    }
  }

  function shown(info) {
    var w = wins[info.w];
    if (!w) return;
    w.info = Object.assign(w.info, info, { controls: w.info.controls });
    w.el.hidden = false;
    place(w);
    if (info.dialog && info.modal) makeModal(w);
  }
  function moved(info) {
    var w = wins[info.w];
    if (!w) return;
    w.info = Object.assign(w.info, info, { controls: w.info.controls });
    w.el.hidden = !info.visible;
    place(w);
  }
  function destroyed(a) {
    var w = wins[a.w];
    if (!w) return;
    w.el.remove();
    delete wins[a.w];
    if (keyTarget === a.w) keyTarget = mainWindow;
    updateInert();
  }
  function titled(a) {
    var w = wins[a.w];
    if (!w) return;
    w.info.title = a.title;
    var cap = w.el.querySelector(".tc-title");
    if (cap) cap.textContent = a.title;
    if (a.w === mainWindow) document.title = a.title;
  }
  function activated(a) {
    for (var k in wins) wins[k].el.classList.toggle("tc-active", +k === a.w);
  }

  // The rows T to B, columns L to R, of the window's copy become the canvas's. The copy is the
  // canvas's own bytes in the game's memory: wrapped as they are, never converted here. The
  // memory's buffer changes when it grows, so the wrapping is made again for a new buffer.
  function show(handle, buffer, at, fw, fh, l, t, r, b) {
    var w = wins[handle];
    if (!w) return;
    if (w.canvas.width !== fw || w.canvas.height !== fh) { w.canvas.width = fw; w.canvas.height = fh; w.cleared = true; }
    var whole = l === 0 && t === 0 && r === fw && b === fh;
    // A canvas that lost its pixels gets the whole copy, which is what it shows.
    if (w.cleared) { l = 0; t = 0; r = fw; b = fh; w.cleared = false; }
    var img = w.copy;
    if (!img || w.copyBuffer !== buffer || w.copyAt !== at || img.width !== fw || img.height !== fh) {
      img = w.copy = new ImageData(new Uint8ClampedArray(buffer, at, fw * fh * 4), fw, fh);
      w.copyBuffer = buffer;
      w.copyAt = at;
    }
    w.ctx.putImageData(img, 0, 0, l, t, r - l, b - t);
    // For the benchmarks: when the first window was drawn, when the last drawing and the last
    // whole window reached the page.
    api.lastPresentMs = performance.now();
    if (api.firstFrameMs === null) api.firstFrameMs = api.lastPresentMs;
    if (whole) api.wholePresentMs = api.lastPresentMs;
  }

  function picture(id, heap32, base, heap8, alphaAt, width, height) {
    var c = document.createElement("canvas");
    c.width = width;
    c.height = height;
    var ctx = c.getContext("2d");
    var img = ctx.createImageData(width, height);
    var out = new Uint32Array(img.data.buffer);
    for (var i = 0; i < width * height; ++i) {
      var p = heap32[base + i];
      var a = heap8 ? heap8[alphaAt + i] : 255;
      out[i] = ((a & 255) << 24) | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
    ctx.putImageData(img, 0, 0);
    pictureCanvases[id] = c;
    pictures[id] = c.toDataURL("image/png");
  }

  function point(w, e) {
    var r = w.canvas.getBoundingClientRect();
    var sx = w.canvas.width / (r.width || 1), sy = w.canvas.height / (r.height || 1);
    return [Math.floor((e.clientX - r.left) * sx), Math.floor((e.clientY - r.top) * sy)];
  }

  function hookCanvas(w) {
    var c = w.canvas;
    c.addEventListener("mousedown", function (e) {
      if (e.button !== 0 && e.button !== 2) return;
      e.preventDefault();
      closeMenus();
      var p = point(w, e);
      push(EV.down, [w.info.w, p[0], p[1], e.button]);
    });
    c.addEventListener("mousemove", function (e) {
      var p = point(w, e);
      if (p[0] < 0 || p[1] < 0 || p[0] >= c.width || p[1] >= c.height) return;
      // The tip of the area under the pointer (the scroll window's squares), shown by the browser.
      var tip = "";
      (w.info.tips || []).forEach(function (t) {
        if (!tip && p[0] >= t[0] && p[1] >= t[1] && p[0] < t[2] && p[1] < t[3]) tip = t[4];
      });
      if (c.title !== tip) c.title = tip;
      push(EV.move, [w.info.w, p[0], p[1], (e.buttons & 1) ? 1 : 0]);
    });
    c.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  }
  function hookDialogCanvas(w) {
    w.canvas.addEventListener("mousedown", function (e) {
      if (e.button !== 0 && e.button !== 2) return;
      var p = point(w, e);
      push(EV.down, [w.info.w, p[0], p[1], e.button]);
    });
    w.canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  }

  // ---- dialogs and their controls ----

  function addControl(w, c) {
    var el;
    var dlg = w.info.w;
    switch (c.kind) {
    case KIND.text:
      el = document.createElement("div");
      el.className = "tc-text";
      el.style.textAlign = (c.style & 1) ? "right" : (c.style & 2) ? "center" : "left";
      break;
    case KIND.button:
    case KIND.defbutton:
    case KIND.picture:
      el = document.createElement("button");
      el.type = "button";
      el.className = "tc-button" + (c.kind === KIND.defbutton ? " tc-default" : "");
      el.addEventListener("click", function () { push(EV.press, [dlg, c.id]); });
      if (c.kind === KIND.picture && pictures[c.id + 1000]) {
        var img = document.createElement("img");
        img.src = pictures[c.id + 1000];
        img.alt = "";
        img.draggable = false;
        el.appendChild(img);
      }
      break;
    case KIND.panel:
      el = document.createElement("div");
      el.className = "tc-panel";
      break;
    case KIND.vline:
    case KIND.hline:
      el = document.createElement("div");
      el.className = c.kind === KIND.vline ? "tc-vline" : "tc-hline";
      break;
    case KIND.edit:
      el = document.createElement("input");
      el.type = "text";
      el.className = "tc-edit";
      el.addEventListener("input", function () { push(EV.typed, [dlg, c.id], el.value); });
      break;
    case KIND.combo: {
      el = document.createElement("div");
      el.className = "tc-combo";
      var line = document.createElement("input");
      line.type = "text";
      var list = document.createElement("select");
      list.size = 4;
      // The desktop's drop-down combo box: its line, the button that drops its list down, and
      // the list, shown under the line until a name is chosen.
      var drop = document.createElement("button");
      drop.type = "button";
      drop.className = "tc-drop";
      drop.tabIndex = -1;
      drop.textContent = "\u25be";
      list.hidden = true;
      el.appendChild(line);
      el.appendChild(drop);
      el.appendChild(list);
      var showList = function (on) {
        if (on) list.size = Math.max(2, Math.min(8, list.options.length));
        list.hidden = !on;
      };
      drop.addEventListener("mousedown", function (e) { e.preventDefault(); });
      drop.addEventListener("click", function () { showList(list.hidden); line.focus(); });
      list.addEventListener("click", function () { if (list.selectedIndex >= 0) { showList(false); line.focus(); } });
      line.addEventListener("blur", function () { setTimeout(function () { if (document.activeElement !== list) showList(false); }, 0); });
      line.addEventListener("input", function () { push(EV.typed, [dlg, c.id], line.value); });
      // One stop of the Tab order, as the desktop's combo box: the arrows choose in its list,
      // Alt and an arrow (or F4) drop it down and up, Escape puts it away.
      list.tabIndex = -1;
      line.addEventListener("keydown", function (e) {
        if (e.key === "F4" || (e.altKey && (e.key === "ArrowDown" || e.key === "ArrowUp"))) {
          e.preventDefault();
          showList(list.hidden);
          return;
        }
        if ((e.key !== "ArrowDown" && e.key !== "ArrowUp") || e.altKey || e.ctrlKey || !list.options.length) return;
        e.preventDefault();
        var at = list.selectedIndex + (e.key === "ArrowDown" ? 1 : -1);
        at = Math.max(0, Math.min(list.options.length - 1, list.selectedIndex < 0 ? 0 : at));
        if (at === list.selectedIndex) return;
        list.selectedIndex = at;
        line.value = list.value;
        push(EV.select, [dlg, c.id, at, 0]);
      });
      list.addEventListener("change", function () {
        line.value = list.value;
        push(EV.select, [dlg, c.id, list.selectedIndex, 0]);
      });
      list.addEventListener("dblclick", function () {
        if (list.selectedIndex >= 0) push(EV.select, [dlg, c.id, list.selectedIndex, 1]);
      });
      break;
    }
    case KIND.list:
      el = document.createElement("select");
      el.className = "tc-list";
      el.size = Math.max(2, Math.floor(c.h / 16));
      el.addEventListener("change", function () { push(EV.select, [dlg, c.id, el.selectedIndex, 0]); });
      el.addEventListener("dblclick", function () {
        if (el.selectedIndex >= 0) push(EV.select, [dlg, c.id, el.selectedIndex, 1]);
      });
      break;
    case KIND.textbox:
      el = document.createElement("textarea");
      el.className = "tc-textbox";
      el.readOnly = true;
      el.wrap = "off";
      break;
    default:
      return;
    }
    el.style.left = c.x + "px";
    el.style.top = c.y + "px";
    el.style.width = c.w + "px";
    el.style.height = c.h + "px";
    if (c.id > 0) el.dataset.control = c.id;
    if (c.kind === KIND.panel || c.kind === KIND.vline || c.kind === KIND.hline) {
      w.body.insertBefore(el, w.canvas.nextSibling);
    } else {
      w.body.appendChild(el);
    }
    el.addEventListener("focusin", function () { if (c.id > 0) push(EV.focus, [dlg, c.id]); });
    var entry = { c: c, el: el };
    (w.controls[c.id] = w.controls[c.id] || []).push(entry);
    refreshControl(entry, c);
  }

  function fillOptions(select, items) {
    var same = select.options.length === items.length;
    for (var i = 0; same && i < items.length; ++i) same = select.options[i].text === items[i];
    if (same) return;
    select.textContent = "";
    for (var j = 0; j < items.length; ++j) {
      var o = document.createElement("option");
      o.text = items[j];
      o.value = items[j];
      select.appendChild(o);
    }
  }

  function refreshControl(entry, c) {
    entry.c = c;
    var el = entry.el;
    el.title = c.tip || "";
    switch (c.kind) {
    case KIND.text: setMnemonicText(el, c.text); break;
    case KIND.button:
    case KIND.defbutton: setMnemonicText(el, c.text); break;
    case KIND.picture: if (c.text) el.setAttribute("aria-label", plain(c.text)); break;
    case KIND.edit: if (el.value !== c.text) el.value = c.text; break;
    case KIND.combo: {
      var line = el.firstChild, list = el.lastChild;
      fillOptions(list, c.items);
      if (line.value !== c.text) line.value = c.text;
      list.selectedIndex = c.selection;
      break;
    }
    case KIND.list:
      fillOptions(el, c.items);
      el.selectedIndex = c.selection;
      break;
    case KIND.textbox: if (el.value !== c.text) el.value = c.text; break;
    }
    if (c.focus) {
      var target = c.kind === KIND.combo ? el.firstChild : el;
      if (document.activeElement !== target) target.focus();
    }
  }

  function control(a) {
    var w = wins[a.w];
    if (!w) return;
    var list = w.controls[a.control.id];
    if (!list) return;
    for (var i = 0; i < list.length; ++i) refreshControl(list[i], a.control);
  }

  function opened(info) {
    var w = wins[info.w];
    if (!w) return;
    w.el.hidden = false;
    w.info = Object.assign(w.info, info, { controls: w.info.controls });
    place(w);
    if (!info.modal) return;
    makeModal(w);
    // The focus item, or the first control that takes the focus.
    var focus = null;
    for (var i = 0; i < info.controls.length; ++i)
      if (info.controls[i].focus) focus = w.body.querySelector('[data-control="' + info.controls[i].id + '"]');
    if (!focus) focus = w.body.querySelector("button, input, select, textarea");
    if (focus && document.activeElement !== focus) (focus.tagName === "DIV" ? focus.firstChild : focus).focus();
  }
  function closed(a) {
    var w = wins[a.w];
    if (w) w.el.hidden = true;
    updateInert();
  }
  function makeModal(w) {
    w.el.classList.add("tc-modal");
    updateInert();
  }

  // While a modal dialog or message box is open, everything else of the page is inert.
  function updateInert() {
    var top = null;
    if (boxes.length) top = boxes[boxes.length - 1].el;
    else {
      var modals = document.querySelectorAll(".tc-window.tc-modal:not([hidden])");
      if (modals.length) top = modals[modals.length - 1];
    }
    var all = document.querySelectorAll(".tc-window, .tc-box, #beside");
    for (var i = 0; i < all.length; ++i) {
      var el = all[i];
      var inert = top !== null && el !== top;
      if (inert) el.setAttribute("inert", ""); else el.removeAttribute("inert");
    }
    if (top) top.style.zIndex = 1000 + boxes.length;
  }

  // ---- message boxes ----

  function messageBox(a) {
    var el = document.createElement("div");
    el.className = "tc-box";
    el.setAttribute("role", "alertdialog");
    el.dataset.dialog = "message";
    var cap = document.createElement("div");
    cap.className = "tc-caption";
    cap.textContent = a.caption;
    var text = document.createElement("div");
    text.className = "tc-box-text" + (a.exclamation ? " tc-exclamation" : "");
    text.textContent = a.text;
    var row = document.createElement("div");
    row.className = "tc-box-buttons";
    var answers = a.yesno ? [["&Yes", 6], ["&No", 7]] : [["OK", 1]];
    var buttons = [];
    answers.forEach(function (pair) {
      var b = document.createElement("button");
      b.type = "button";
      b.className = "tc-button";
      setMnemonicText(b, pair[0]);
      b.dataset.control = pair[1];
      b.addEventListener("click", function () { answer(a.box, pair[1]); });
      row.appendChild(b);
      buttons.push(b);
    });
    el.appendChild(cap);
    el.appendChild(text);
    el.appendChild(row);
    document.body.appendChild(el);
    boxes.push({ box: a.box, el: el, yesno: a.yesno });
    updateInert();
    buttons[0].focus();
  }
  function answer(box, value) {
    for (var i = 0; i < boxes.length; ++i) {
      if (boxes[i].box === box) {
        boxes[i].el.remove();
        boxes.splice(i, 1);
        break;
      }
    }
    updateInert();
    push(EV.answer, [box, value]);
  }

  // ---- menus ----

  function menu(a) {
    var w = wins[a.w];
    if (!w) return;
    menuBars[a.w] = a;
    var bar = w.el.querySelector(".tc-menubar");
    if (!bar) return;
    var wasOpen = openMenu && openMenu.dataset.title;
    bar.textContent = "";
    var status = null;
    a.items.forEach(function (item) {
      if (item.kind === MENU.separator) return;
      var b = document.createElement("button");
      b.type = "button";
      b.tabIndex = -1;
      b.className = "tc-menutitle";
      if (item.kind === MENU.popup) {
        setMnemonicText(b, item.text);
        b.dataset.title = plain(item.text);
        b.disabled = !!(item.state & GRAYED);
        b.addEventListener("mousedown", function (e) {
          e.preventDefault();
          if (openMenu && openMenu.dataset.title === b.dataset.title) closeMenus();
          else openPopup(a.w, item, b);
        });
        b.addEventListener("mouseenter", function () {
          if (openMenu && openMenu.dataset.title !== b.dataset.title) openPopup(a.w, item, b);
        });
        bar.appendChild(b);
      } else {
        setMnemonicText(b, item.text.split("\t")[0]);
        b.dataset.command = item.id;
        b.disabled = !!(item.state & GRAYED);
        if (item.tip) b.title = item.tip;
        b.addEventListener("click", function () { closeMenus(); push(EV.command, [a.w, item.id]); });
        if (item.id === a.corner) {
          b.id = "status";
          b.classList.add("tc-status");
          b.textContent = item.text;
          status = b;
        } else {
          bar.appendChild(b);
        }
      }
    });
    var fill = document.createElement("div");
    fill.className = "tc-menufill";
    bar.appendChild(fill);
    if (status) bar.appendChild(status);
    if (wasOpen) {
      var again = bar.querySelector('[data-title="' + wasOpen + '"]');
      var item = a.items.filter(function (i) { return i.kind === MENU.popup && plain(i.text) === wasOpen; })[0];
      if (again && item) openPopup(a.w, item, again);
    }
  }

  function closeMenus() {
    if (openMenu) { openMenu.remove(); openMenu = null; }
    var t = document.querySelectorAll(".tc-menutitle.tc-open");
    for (var i = 0; i < t.length; ++i) t[i].classList.remove("tc-open");
  }

  function openPopup(handle, item, title) {
    closeMenus();
    var pop = document.createElement("div");
    pop.className = "tc-popup";
    pop.setAttribute("role", "menu");
    pop.dataset.title = plain(item.text);
    item.items.forEach(function (sub) {
      if (sub.kind === MENU.separator) {
        var hr = document.createElement("div");
        hr.className = "tc-separator";
        pop.appendChild(hr);
        return;
      }
      var row = document.createElement("button");
      row.type = "button";
      row.className = "tc-menuitem";
      row.setAttribute("role", sub.state & CHECKED ? "menuitemcheckbox" : "menuitem");
      var parts = sub.text.split("\t");
      var check = document.createElement("span");
      check.className = "tc-check";
      check.textContent = sub.state & CHECKED ? "\u2713" : "";
      var label = document.createElement("span");
      label.className = "tc-label";
      setMnemonicText(label, parts[0]);
      if (label.dataset.mnemonic) row.dataset.mnemonic = label.dataset.mnemonic;
      var key = document.createElement("span");
      key.className = "tc-accel";
      key.textContent = parts[1] || "";
      row.appendChild(check);
      row.appendChild(label);
      row.appendChild(key);
      if (sub.kind === MENU.item) {
        row.dataset.command = sub.id;
        if (sub.state & CHECKED) row.setAttribute("aria-checked", "true");
        if (sub.tip) row.title = sub.tip;
      }
      row.disabled = !!(sub.state & GRAYED);
      row.addEventListener("click", function () {
        if (sub.kind !== MENU.item || row.disabled) return;
        closeMenus();
        push(EV.command, [handle, sub.id]);
      });
      pop.appendChild(row);
    });
    var r = title.getBoundingClientRect();
    pop.style.left = r.left + "px";
    pop.style.top = r.bottom + "px";
    title.classList.add("tc-open");
    document.body.appendChild(pop);
    openMenu = pop;
    var first = pop.querySelector(".tc-menuitem:not([disabled])");
    if (first) first.focus();
  }

  // ---- keys ----

  function keyCode(e) {
    var k = e.key;
    if (/^Key[A-Z]$/.test(e.code)) return e.code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(e.code)) return e.code.charCodeAt(5);
    var m = /^F([0-9]{1,2})$/.exec(k);
    if (m && +m[1] >= 1 && +m[1] <= 12) return 0x70 + (+m[1] - 1);
    switch (k) {
    case "Escape": return 0x1B;
    case "Enter": return 0x0D;
    case "Tab": return 0x09;
    case "Backspace": return 0x08;
    case " ": return 0x20;
    case "ArrowLeft": return 0x25;
    case "ArrowUp": return 0x26;
    case "ArrowRight": return 0x27;
    case "ArrowDown": return 0x28;
    case "Delete": return 0x2E;
    case "ContextMenu": return 0x5D;
    }
    return 0;
  }
  function modifiers(e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); }

  function topModal() {
    var modals = document.querySelectorAll(".tc-window.tc-modal:not([hidden])");
    return modals.length ? wins[+modals[modals.length - 1].dataset.handle] : null;
  }

  function onKey(e) {
    unlockAudio();
    if (e.target && e.target.closest && e.target.closest("#beside")) return;
    // A message box: Return takes the focused button, Escape takes OK of an OK box.
    if (boxes.length) {
      var box = boxes[boxes.length - 1];
      if (e.key === "Escape") { e.preventDefault(); answer(box.box, box.yesno ? 7 : 1); }
      else if (e.key === "Tab") { e.preventDefault(); tabWithin(box.el, e.shiftKey); }
      else if (e.altKey || !/^(Tab|Enter| )$/.test(e.key)) {
        var letter = e.key.length === 1 ? e.key.toLowerCase() : "";
        var b = letter && box.el.querySelector('button[data-mnemonic="' + letter + '"]');
        if (b) { e.preventDefault(); b.click(); }
      }
      return;
    }
    // An open menu: arrows move, Return chooses, Escape closes, a letter takes its item.
    if (openMenu) {
      var items = Array.prototype.slice.call(openMenu.querySelectorAll(".tc-menuitem:not([disabled])"));
      var at = items.indexOf(document.activeElement);
      if (e.key === "Escape") { e.preventDefault(); closeMenus(); return; }
      if (e.key === "ArrowDown" || e.key === "ArrowUp") {
        e.preventDefault();
        if (items.length) items[(at + (e.key === "ArrowDown" ? 1 : items.length - 1)) % items.length].focus();
        return;
      }
      if (e.key === "ArrowLeft" || e.key === "ArrowRight") {
        e.preventDefault();
        var titles = Array.prototype.slice.call(document.querySelectorAll(".tc-menutitle[data-title]:not([disabled])"));
        var cur = titles.findIndex(function (t) { return t.dataset.title === openMenu.dataset.title; });
        var next = titles[(cur + (e.key === "ArrowRight" ? 1 : titles.length - 1)) % titles.length];
        if (next) next.dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));
        return;
      }
      if (e.key === "Enter") { e.preventDefault(); if (at >= 0) items[at].click(); return; }
      if (e.key.length === 1 && !e.ctrlKey) {
        var hit = openMenu.querySelector('.tc-menuitem[data-mnemonic="' + e.key.toLowerCase() + '"]:not([disabled])');
        if (hit) { e.preventDefault(); hit.click(); }
        return;
      }
      closeMenus();
    }
    var dlg = topModal() || focusedDialog();
    if (dlg) {
      dialogKey(dlg, e);
      return;   // the controls take their other keys
    }
    // Alt and a menu title's letter opens that menu.
    if (e.altKey && !e.ctrlKey && e.key.length === 1) {
      var t = document.querySelector('.tc-menutitle[data-mnemonic="' + e.key.toLowerCase() + '"]:not([disabled])');
      if (t) { e.preventDefault(); t.dispatchEvent(new MouseEvent("mousedown", { bubbles: true })); return; }
    }
    if (e.target && /^(INPUT|TEXTAREA|SELECT)$/.test(e.target.tagName)) return;
    var code = keyCode(e);
    if (!code) return;
    if (e.key === "Tab" || e.key === "F1" || e.ctrlKey || e.altKey || code === 0x20 || (code >= 0x25 && code <= 0x28)) e.preventDefault();
    var target = wins[keyTarget] ? keyTarget : mainWindow;
    push(EV.key, [target, code, modifiers(e)]);
  }

  // ---- the keyboard in a dialog, as on the desktop ----

  // The controls of a dialog that Tab stops at, in the order of its template.
  function tabStops(root) {
    return Array.prototype.filter.call(root.querySelectorAll("button, input, select, textarea"), function (el) {
      return el.tabIndex >= 0 && !el.disabled && !el.closest("[hidden]") && !el.classList.contains("tc-close");
    });
  }
  // Tab and Shift+Tab go round the dialog's controls and never leave it.
  function tabWithin(root, back) {
    var stops = tabStops(root);
    if (!stops.length) return;
    var at = stops.indexOf(document.activeElement);
    var next = at < 0 ? (back ? stops.length - 1 : 0) : (at + (back ? stops.length - 1 : 1)) % stops.length;
    stops[next].focus();
  }
  // A modeless dialog (the graphs window) that holds the keyboard takes its keys as a modal one.
  function focusedDialog() {
    var a = document.activeElement;
    var el = a && a.closest ? a.closest(".tc-window.tc-dialog") : null;
    return el && !el.hidden ? wins[+el.dataset.handle] || null : null;
  }
  // Escape is Cancel (whether the dialog has that button or not), Return its default button,
  // Alt and a button's underlined letter presses it; Tab goes round the controls.
  function dialogKey(dlg, e) {
    var handle = dlg.info.w;
    var dropped = document.activeElement && document.activeElement.closest &&
                  document.activeElement.closest(".tc-combo");
    dropped = dropped && !dropped.lastChild.hidden ? dropped.lastChild : null;
    if (e.key === "Escape" && dropped) { e.preventDefault(); dropped.hidden = true; return; }
    if (e.key === "F4" && document.activeElement && document.activeElement.closest &&
        document.activeElement.closest(".tc-combo")) return;   // the combo box's own key
    if (e.key === "Escape") { e.preventDefault(); push(EV.close, [handle]); return; }
    if (e.key === "Enter") {
      e.preventDefault();
      var def = dlg.body.querySelector(".tc-default");
      push(EV.press, [handle, def ? +def.dataset.control : 1]);
      return;
    }
    if (e.key === "Tab" && !e.ctrlKey && !e.altKey) { e.preventDefault(); tabWithin(dlg.body, e.shiftKey); return; }
    var letter = e.altKey && !e.ctrlKey && e.key.length === 1 ? e.key.toLowerCase() : "";
    if (!letter && e.altKey && /^Key[A-Z]$/.test(e.code)) letter = e.code.charAt(3).toLowerCase();
    if (!letter) return;
    var m = dlg.body.querySelector('.tc-button[data-mnemonic="' + letter + '"]:not([disabled])');
    if (m) { e.preventDefault(); m.focus(); m.click(); }
  }

  // ---- pointers ----

  function pointer(a) {
    var css = "default";
    if (a.resource === -2) css = "wait";
    else if (a.resource > 0 && pictures[a.resource]) css = "url(" + pictures[a.resource] + ") " + a.x + " " + a.y + ", crosshair";
    pointerCss = css;
    pointerResource = a.resource;
    for (var k in wins) {
      if (wins[k].info.dialog) continue;
      wins[k].canvas.style.cursor = css;
      wins[k].canvas.dataset.pointer = a.resource;   // which picture, for the tests
    }
  }

  // ---- sounds ----

  // Web Audio: the context is made by the page's first key press or click (browsers play
  // nothing before one); each wave file is decoded once; a sound replaces the one playing, and
  // the game's stop cuts it. What happened is noted in order, for the tests: the game's asks
  // ("play F", "stop"), "locked F" for a sound asked for before audio was unlocked, "decode F",
  // "start F" when a sound starts and "cut F" when one is cut while it plays.
  var soundLog = [];
  function unlockAudio() {
    if (!audio) {
      var C = window.AudioContext || window.webkitAudioContext;
      if (!C) return;
      audio = new C();
    }
    if (audio.state === "suspended") audio.resume();
  }
  function soundPath(file) { return file.charAt(0) === "/" ? file : FS.cwd().replace(/\/$/, "") + "/" + file; }
  function cut() {
    if (playing && playing.src && !playing.ended) {
      soundLog.push("cut " + playing.file);
      try { playing.src.stop(); } catch (e) {}
    }
    playing = null;
  }
  function play(file) {
    var key = soundPath(file);
    try { if (!FS.isFile(FS.stat(key).mode)) return false; } catch (e) { return false; }
    soundLog.push("play " + file);
    cut();
    if (!audio) { soundLog.push("locked " + file); return true; }
    if (!sounds[key]) {
      soundLog.push("decode " + file);
      sounds[key] = audio.decodeAudioData(FS.readFile(key).slice().buffer);
      sounds[key].catch(function () { delete sounds[key]; });
    }
    var me = { file: file, src: null, ended: false };
    playing = me;
    sounds[key].then(function (buffer) {
      if (playing !== me) return;   // cut or replaced before it could start
      var src = audio.createBufferSource();
      src.buffer = buffer;
      src.connect(audio.destination);
      src.onended = function () { me.ended = true; };
      soundLog.push("start " + file);
      src.start();
      me.src = src;
    }, function () {});
    return true;
  }
  function stopSound() {
    soundLog.push("stop");
    cut();
  }
  function soundState() { return audio ? audio.state : "locked"; }

  // ---- the game's folders in the browser's storage ----

  // The folders the game keeps its files in, each in a database of IndexedDB of its own: the game
  // folder (cities, records), the state folder's parent (the autosave, whose own folder the game
  // makes private, a mode that is stored with it) and the settings folder's parent.
  var storedDirs = [gameDir];
  var storedMounts = [];
  function kept(path) {
    return storedDirs.some(function (d) { return path === d || path.indexOf(d + "/") === 0; });
  }

  // What the stored folders hold now: every name, mode, size and time, folders within folders.
  function signature() {
    var s = "";
    function walk(dir) {
      FS.readdir(dir).forEach(function (n) {
        if (n === "." || n === "..") return;
        var p = dir + "/" + n, st = FS.lstat(p);
        s += p + ":" + st.mode + ":" + st.size + ":" + (+st.mtime) + ";";
        if (FS.isDir(st.mode)) walk(p);
      });
    }
    storedDirs.forEach(function (d) { try { walk(d); } catch (e) {} });
    return s;
  }
  // Each stored folder written to (populate false) or read from its database; `done(err)` once
  // every one has finished, with the first failure.
  function eachStored(populate, done) {
    var left = storedMounts.length, first = null;
    if (!left) { done(null); return; }
    storedMounts.forEach(function (m) {
      IDBFS.syncfs(m, populate, function (err) {
        if (err && !first) first = err;
        if (--left === 0) done(first);
      });
    });
  }
  // Stores the folders in IndexedDB; `done(err)`, when given, hears whether this store (one
  // started after the call) took everything. A store that fails (a full quota) leaves the
  // stored copies as they were.
  var syncWaiting = [];
  function sync(done) {
    if (done) syncWaiting.push(done);
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    var told = syncWaiting;
    syncWaiting = [];
    eachStored(false, function (err) {
      syncing = false;
      if (err) console.warn("the game's files could not be stored: " + err);
      document.body.dataset.synced = String(+(document.body.dataset.synced || 0) + 1);
      told.forEach(function (f) { f(err); });
      syncLater();
    });
  }
  // The store asked for while another was going on, once no store or read-back is going on.
  function syncLater() {
    if (syncAgain && !syncing) { syncAgain = false; sync(); }
  }
  // The folders stored now; when the storage refuses them the folders in memory go back to what
  // is stored, so that the game, which then tells its write failed, and a reload see the same
  // files. `wakeUp(0)` when stored, else 1 for a full quota, 2 for any other refusal.
  function storeKept(wakeUp) {
    folderSignature = signature();
    sync(function (err) {
      if (!err) { wakeUp(0); return; }
      var full = err && err.name === "QuotaExceededError";
      syncing = true;   // no store starts while the folders are read back
      eachStored(true, function (err2) {
        syncing = false;
        if (err2) console.warn("the stored files could not be read again: " + err2);
        folderSignature = signature();
        wakeUp(full ? 1 : 2);
        syncLater();
      });
    });
  }
  // The game asks that what it wrote lasts (a save): 1 when it does, 0 when it could not be stored.
  function storeNow(wakeUp) { storeKept(function (r) { wakeUp(r === 0 ? 1 : 0); }); }
  // A file was renamed to PATH, the last step of every safe rewrite the game makes (a save, the
  // records, the autosave's generations, the settings): when PATH is in a stored folder, the
  // rename lasts only once stored (`storeKept`'s answer); elsewhere it lasts at once (0).
  function storeRenamed(path, wakeUp) {
    if (!kept(PATH_FS.resolve(path))) { wakeUp(0); return; }
    storeKept(wakeUp);
  }
  // Before the loop sleeps: whatever else the game changed in its folders (a file removed, a
  // folder made) goes to the browser's storage.
  function idle() {
    var now = signature();
    if (now !== folderSignature) {
      folderSignature = now;
      sync();
    }
  }

  // A store the browser refuses when it commits (a full quota) aborts the transaction, which
  // the toolchain's IndexedDB folder never hears of: its callback would never come. Each of its
  // transactions tells an abort as the store's failure, once.
  function hearAborts() {
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function (src, dst, callback) {
      var db = src.type === "remote" ? src.db : dst.db;
      var told = false;
      var once = function (err) { if (!told) { told = true; callback(err); } };
      var transaction = db.transaction;
      db.transaction = function () {
        var t = transaction.apply(db, arguments);
        t.addEventListener("abort", function () { once(t.error || new Error("the store was aborted")); });
        return t;
      };
      try { reconcile.call(IDBFS, src, dst, once); } finally { delete db.transaction; }
    };
  }

  // Before the game starts: each folder mounted at the path the game uses on the desktop and
  // filled with what the browser stored on an earlier visit.
  function mountStoredFolders() {
    hearAborts();
    var home = "/home/web_user";   // the toolchain's HOME, where gameDir is too
    storedDirs = [gameDir, home + "/.local/state", home + "/.config"];
    storedMounts = storedDirs.map(function (d) {
      FS.mkdirTree(d);
      return FS.mount(IDBFS, {}, d).mount;
    });
    addRunDependency("tc-stored-folders");
    eachStored(true, function (err) {
      if (err) console.warn("the stored files could not be read: " + err);
      var putBack = null;
      try {
        putBack = putBackLeftBehind();
      } catch (e) {
        console.warn("the autosave kept behind could not be put back: " + e);
      }
      folderSignature = signature();
      if (putBack !== null) {
        document.body.dataset.putBack = "1";
        sync(forgetOnceStored(putBack));
      }
      removeRunDependency("tc-stored-folders");
    });
  }

  // ---- the page going away ----

  // A store of IndexedDB cannot be awaited while the page is closed or reloaded, and may never
  // finish. So when the page goes away the game is told its session ends, as on a desktop, and
  // writes its autosave into the page's memory without waiting (`goingAway`); the folders are
  // then stored as usual (`ended`), and the state folder (the autosave's generations, tens of kB) is
  // also copied whole into localStorage, which is written at once. The next visit puts that copy
  // back when it is newer than what IndexedDB gave (`putBackLeftBehind`).
  var LEFT_BEHIND = "terracidadela-left-behind";
  function stateRoot() { return storedDirs[1]; }
  function toBase64(bytes) {
    var s = "";
    for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  function fromBase64(text) {
    var s = atob(text), bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
    return bytes;
  }
  // Every folder and file under DIR, parents first: path, mode, time (ms) and, for a file, its bytes.
  function entriesOf(dir, withBytes) {
    var out = [];
    function walk(d) {
      FS.readdir(d).forEach(function (n) {
        if (n === "." || n === "..") return;
        var p = d + "/" + n, st = FS.lstat(p);
        if (FS.isDir(st.mode)) {
          out.push({ path: p, mode: st.mode, time: +st.mtime });
          walk(p);
        } else if (FS.isFile(st.mode)) {
          out.push({ path: p, mode: st.mode, time: +st.mtime, bytes: withBytes ? toBase64(FS.readFile(p)) : null });
        }
      });
    }
    try { walk(dir); } catch (e) {}
    return out;
  }
  function newest(entries) {
    return entries.reduce(function (t, e) { return Math.max(t, e.time); }, -1);
  }
  // The copy is forgotten once a store begun after it was taken has finished (IndexedDB then
  // holds what it holds, or newer), unless another copy took its place meanwhile.
  function leaveBehind() {
    var entries = entriesOf(stateRoot(), true);
    var taken = Date.now() + ":" + Math.random();
    try {
      localStorage.setItem(LEFT_BEHIND, JSON.stringify({ root: stateRoot(), taken: taken, entries: entries }));
    } catch (e) {
      console.warn("the autosave could not be kept behind in the page's storage: " + e);
      return null;
    }
    return taken;
  }
  function forgetOnceStored(taken) {
    return function (err) {
      if (err || taken === null) return;
      try {
        var kept = JSON.parse(localStorage.getItem(LEFT_BEHIND) || "null");
        if (kept && kept.taken === taken) localStorage.removeItem(LEFT_BEHIND);
      } catch (e) {}
    };
  }
  // The page goes away: the game hears it in its loop (tc_js_take_end) and ends its session. When
  // the loop sleeps it is woken now, and has ended it before this returns (the wasm runs until it
  // sleeps again); in the middle of a turn (a rename waiting for the storage) it ends it when
  // the turn is done, if the page is still there.
  var endAsked = false, goneAway = 0;
  function goingAway() {
    endAsked = true;
    if (waker) {
      var w = waker;
      waker = null;
      if (wakeTimer !== null) { clearTimeout(wakeTimer); wakeTimer = null; }
      w();
    }
  }
  function takeEnd() {
    var asked = endAsked;
    endAsked = false;
    return asked;
  }
  // The game has kept its work in the page's memory: stored, and copied behind at once.
  function ended() {
    document.body.dataset.goneAway = String(++goneAway);
    var taken = leaveBehind();
    folderSignature = signature();
    sync(forgetOnceStored(taken));
  }
  // Before the game starts, once IndexedDB gave the folders: the state folder left behind by a
  // page that went away takes the place of the stored one when it is newer (the store of its end
  // did not finish), and is forgotten once stored; a copy no newer is forgotten at once. The
  // copy's `taken` when it was put back (the caller stores the folders), else null.
  function putBackLeftBehind() {
    var kept = null;
    try { kept = JSON.parse(localStorage.getItem(LEFT_BEHIND) || "null"); } catch (e) {}
    if (!kept) return null;
    if (kept.root !== stateRoot() || !Array.isArray(kept.entries) || newest(kept.entries) <= newest(entriesOf(stateRoot(), false))) {
      localStorage.removeItem(LEFT_BEHIND);
      return null;
    }
    var stored = entriesOf(stateRoot(), false);
    var wanted = {};
    kept.entries.forEach(function (e) { wanted[e.path] = e; });
    stored.slice().reverse().forEach(function (e) {   // children before their folders
      var w = wanted[e.path];
      if (w && FS.isDir(w.mode) === FS.isDir(e.mode)) return;
      if (FS.isDir(e.mode)) FS.rmdir(e.path); else FS.unlink(e.path);
    });
    kept.entries.forEach(function (e) {
      if (FS.isDir(e.mode)) {
        try { FS.mkdir(e.path, e.mode & 0o7777); } catch (err) {}
      } else {
        FS.writeFile(e.path, fromBase64(e.bytes));
      }
      FS.chmod(e.path, e.mode & 0o7777);
    });
    kept.entries.slice().reverse().forEach(function (e) { FS.utime(e.path, e.time, e.time); });
    return kept.taken;
  }

  // ---- import and export ----

  function importFile(file) {
    var reader = new FileReader();
    reader.onload = function () {
      var name = file.name.replace(/[^A-Za-z0-9._-]/g, "_");
      if (!/\.cid$/i.test(name)) name += ".cid";
      var path = gameDir + "/" + name;
      FS.writeFile(path, new Uint8Array(reader.result));
      push(EV.import, [], path);
    };
    reader.readAsArrayBuffer(file);
  }
  function exported(a) { document.body.dataset.exported = a.size; }
  function download(a) {
    var bytes = FS.readFile(a.path);
    FS.unlink(a.path);
    var blob = new Blob([bytes], { type: "application/octet-stream" });
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = "city.cid";
    link.id = "export-link";
    document.body.appendChild(link);
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 60000);
  }

  // ---- start ----

  // A fault of the page must never unwind through the game: it is reported and the game goes on.
  function call(what, a) {
    var f = handlers[what];
    try {
      if (f) f(a);
    } catch (e) {
      console.error("the page could not show " + what + ": " + (e && e.stack || e));
    }
  }
  var handlers = { created: created, shown: shown, moved: moved, destroyed: destroyed, titled: titled,
                   activated: activated, menu: menu, control: control, opened: opened, closed: closed,
                   messageBox: messageBox, pointer: pointer, stopSound: stopSound, idle: idle,
                   exported: exported, download: download, ended: ended };

  function start() {
    document.addEventListener("keydown", onKey, true);
    document.addEventListener("mousedown", function (e) {
      unlockAudio();
      if (openMenu && !e.target.closest(".tc-popup, .tc-menutitle")) closeMenus();
    }, true);
    window.addEventListener("resize", function () {
      api.resizedMs = performance.now();
      if (mainWindow) push(EV.resize, [mainWindow, screenWidth(), screenHeight()]);
    });
    $("import").addEventListener("click", function () { $("import-file").click(); });
    $("import-file").addEventListener("change", function () {
      var f = this.files[0];
      if (f) importFile(f);
      this.value = "";
    });
    $("export").addEventListener("click", function () { push(EV.export, []); });
    // Closed, reloaded or hidden (a page hidden may be ended without a pagehide, on phones).
    window.addEventListener("pagehide", goingAway);
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") goingAway();
    });
  }

  var api = { sleep: sleep, storeNow: storeNow, takeEvent: takeEvent, takeEnd: takeEnd, eventText: "", screenWidth: screenWidth,
           screenHeight: screenHeight, call: call, show: show, picture: picture, play: play,
           mountStoredFolders: mountStoredFolders, storeRenamed: storeRenamed, start: start, pictures: pictures, settled: settled,
              soundLog: soundLog, soundState: soundState,
              firstFrameMs: null, lastPresentMs: null, wholePresentMs: null, resizedMs: null };
  return api;
})();

var Module = {
  // "?continue": the game starts with the last city played, as the desktop's --continue does.
  arguments: /[?&]continue(&|$)/.test(location.search) ? ["--continue"] : [],
  preRun: [function () {
    ENV.TERRACIDADELA_DATA = "/data";
    // The player's language: the first of the browser's languages the game speaks (its
    // catalogues are in /locale, beside /data), else English.
    var spoken = { "pt-br": "pt_BR", "pt": "pt_BR", "es": "es" };
    var wanted = navigator.languages || [navigator.language || ""];
    for (var i = 0; i < wanted.length; ++i) {
      var l = String(wanted[i]).toLowerCase();
      var code = spoken[l] || spoken[l.split("-")[0]];
      if (code) { ENV.LANG = code; ENV.LANGUAGE = code; break; }
      if (l.split("-")[0] === "en") break;
    }
    // "?seed=N": every new city starts from that seed (pages compared with the batch program).
    var seed = /[?&]seed=([0-9]+)/.exec(location.search);
    if (seed) ENV.TERRACIDADELA_SEED = seed[1];
    TC.mountStoredFolders();
  }],
  onRuntimeInitialized: function () { document.body.dataset.running = "1"; },
  print: function (t) { console.log(t); },
  printErr: function (t) { console.warn(t); },
};
TC.start();
