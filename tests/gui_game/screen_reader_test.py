#!/usr/bin/python3
# The game as a screen reader meets it: the real window on a virtual X server, with a D-Bus
# session and the desktop's accessibility registry of its own, read and driven through AT-SPI
# only. It finds the tool bar's buttons by name and presses one, walks the map with the arrow
# keys reading the focused block after each move, builds from the keyboard and hears the
# result, reads the block information and the status line, and answers a message box.
#
# Usage: screen_reader_test.py PROGRAM GAME_FILES_DIR [TREE_FILE]
#   TREE_FILE, when given, receives the accessibility tree of the main window and the tool bar.
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77   # ctest's skip code: the machine has no virtual X server or AT-SPI


APP = None   # the game's accessible application, once found: its tree is shown on a failure


def fail(why):
    print("FAILED: " + why, flush=True)
    if APP is not None:
        try:
            print("The game's accessibility tree then:\n" + "\n".join(describe_tree(APP)), flush=True)
        except Exception as e:
            print("(its tree could not be read: %s)" % e)
    raise SystemExit(1)


def check(what, expected, actual):
    if expected != actual:
        fail("%s\n  expected: %r\n  actual:   %r" % (what, expected, actual))


def need_programs():
    xvfb = shutil.which("Xvfb")
    daemon = shutil.which("dbus-daemon")
    launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                     if os.path.exists(p)), None)
    missing = [n for n, p in (("Xvfb", xvfb), ("dbus-daemon", daemon), ("at-spi-bus-launcher", launcher)) if not p]
    try:
        import gi  # noqa: F401
        gi.require_version("Atspi", "2.0")
    except (ImportError, ValueError):
        missing.append("python3-pyatspi")
    if missing:
        print("skipped: this machine lacks " + ", ".join(missing) + " (scripts/common.sh installs them)")
        raise SystemExit(SKIP)
    return xvfb, daemon, launcher


class session:
    """A virtual X server, a D-Bus session bus and the accessibility bus, for this test only."""

    def __init__(self, work):
        self.procs = []
        xvfb, daemon, launcher = need_programs()
        # The server says its display number on a pipe once it listens.
        r, w = os.pipe()
        self.start([xvfb, "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], pass_fds=(w,))
        os.close(w)
        number = b""
        deadline = time.time() + 20
        while not number.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(r, 16)
            if not chunk:
                break
            number += chunk
        os.close(r)
        if not number.strip():
            fail("the virtual X server did not start")
        os.environ["DISPLAY"] = ":" + number.decode().strip()
        bus = self.start([daemon, "--session", "--nofork", "--print-address"], stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            fail("the D-Bus session did not start")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["XDG_RUNTIME_DIR"] = os.path.join(work, "run")
        os.mkdir(os.environ["XDG_RUNTIME_DIR"], 0o700)
        self.start([launcher, "--launch-immediately"])
        time.sleep(0.5)

    def start(self, args, **kw):
        p = subprocess.Popen(args, stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)
        self.procs.append(p)
        return p

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()


# ---- AT-SPI -------------------------------------------------------------------------------

def pump(seconds=0.0):
    """Lets the events of AT-SPI arrive for a while."""
    from gi.repository import GLib
    ctx = GLib.MainContext.default()
    end = time.time() + seconds
    while True:
        while ctx.iteration(False):
            pass
        if time.time() >= end:
            return
        time.sleep(0.01)


def wait_for(what, probe, seconds=15.0):
    end = time.time() + seconds
    while True:
        pump()
        try:
            found = probe()
        except Exception:   # an object that went while it was read
            found = None
        if found:
            return found
        if time.time() > end:
            fail("timed out waiting for " + what)
        time.sleep(0.05)


def children(acc):
    out = []
    for i in range(acc.childCount):
        c = acc.getChildAtIndex(i)
        if c is not None:
            out.append(c)
    return out


def find_all(acc, pred, skip_tables=True):
    found = []
    stack = [acc]
    while stack:
        a = stack.pop()
        try:
            if pred(a):
                found.append(a)
            if skip_tables and a.getRoleName() == "table":
                continue
            stack.extend(reversed(children(a)))
        except Exception:
            continue
    return found


def find_one(acc, role, name=None, pattern=None):
    def pred(a):
        if a.getRoleName() != role:
            return False
        if name is not None and a.name != name:
            return False
        return pattern is None or re.search(pattern, a.name or "")
    hits = find_all(acc, pred)
    return hits[0] if hits else None


def showing(acc):
    import pyatspi
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def press(acc):
    if acc is None:
        fail("no such button to press")
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
            action.doAction(i)
            return
    fail("%r has no press action" % acc.name)


def describe_tree(acc, depth=0, lines=None):
    """The tree as text: role, name, and for a table its size and first row only."""
    import pyatspi
    if lines is None:
        lines = []
    states = acc.getState()
    marks = [n for s, n in ((pyatspi.STATE_FOCUSED, "focused"), (pyatspi.STATE_SHOWING, "showing"))
             if states.contains(s)]
    lines.append("%s[%s] %r%s" % ("  " * depth, acc.getRoleName(), acc.name, (" (" + ", ".join(marks) + ")") if marks
                                  else ""))
    if acc.getRoleName() == "table":
        t = acc.queryTable()
        lines.append("%s  %d rows x %d columns; row 0:" % ("  " * depth, t.nRows, t.nColumns))
        for c in range(t.nColumns):
            describe_tree(t.getAccessibleAt(0, c), depth + 1, lines)
        return lines
    for c in children(acc):
        describe_tree(c, depth + 1, lines)
    return lines


class listener:
    """The focus and name events of the game's objects, in the order they came."""

    def __init__(self):
        import pyatspi
        self.events = []
        pyatspi.Registry.registerEventListener(self.hear, "object:state-changed:focused", "focus:",
                                               "object:property-change:accessible-name",
                                               "object:property-change:accessible-description")

    def hear(self, e):
        try:
            self.events.append((e.type, e.detail1, e.source.getRoleName(), e.source.name, e.source))
        except Exception:
            pass

    def clear(self):
        pump()
        self.events = []

    def focused_cell(self):
        for kind, detail, role, name, src in reversed(self.events):
            if role == "table cell" and ((kind.startswith("object:state-changed:focused") and detail == 1)
                                         or kind.startswith("focus")):
                return src
        return None


def key(sym):
    import pyatspi
    pyatspi.Registry.generateKeyboardEvent(sym, None, pyatspi.KEY_SYM)


XK = {"left": 0xff51, "up": 0xff52, "right": 0xff53, "down": 0xff54, "return": 0xff0d, "menu": 0xff67}


# ---- the test -----------------------------------------------------------------------------

def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    program, files = sys.argv[1], sys.argv[2]
    tree_file = sys.argv[3] if len(sys.argv) > 3 else None
    top = tempfile.mkdtemp(prefix="tc-screen-reader-")
    work = os.path.join(top, "game")
    os.mkdir(work)
    s = None
    game = None
    try:
        for f in os.listdir(files):
            shutil.copy(os.path.join(files, f), work)
        s = session(top)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=top,
                   XDG_STATE_HOME=os.path.join(top, "state"), XDG_CONFIG_HOME=os.path.join(top, "config"))
        env.pop("QT_ACCESSIBILITY", None)
        # The game's accessibility reads at its start which events someone listens to.
        ears = listener()
        pump(0.2)
        game = subprocess.Popen([program, "--dir", work], cwd=work, env=env, stdin=subprocess.DEVNULL)
        run(game, ears, tree_file)
        print("passed")
        return 0
    finally:
        if game and game.poll() is None:
            game.terminate()
            try:
                game.wait(10)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()
        if s:
            s.close()
        shutil.rmtree(top, ignore_errors=True)


def run(game, ears, tree_file):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)

    def the_app():
        if game.poll() is not None:
            fail("the game ended with status %d" % game.returncode)
        return next((a for a in children(desktop) if a.name == "terracidadela"), None)
    app = wait_for("the game on the accessibility bus", the_app, 30)
    global APP
    APP = app

    # The about box opens first; its OK button is found by its name.
    about = wait_for("the about box", lambda: find_one(app, "dialog", pattern="^About "))
    press(wait_for("the about box's OK", lambda: find_one(about, "push button", "OK")))

    # The city is loaded by name through the city file dialog, whose boxes are named after
    # the texts before them; the tool bar opens with it.
    main_window = wait_for("the main window", lambda: find_one(app, "frame", pattern="^TerraCidadela"))
    status = wait_for("the status line", lambda: find_one(main_window, "status bar"))
    press(wait_for("the menu item Load city", lambda: find_one(main_window, "menu item", pattern="^Load city")))
    files = wait_for("the city file dialog", lambda: find_one(app, "dialog", "Load City"))
    name_box = wait_for("the box named City Name", lambda: find_one(files, "combo box", "City Name"))
    lists = [a.name for a in children(files) if a.getRoleName() == "list"]
    check("the dialog's lists", sorted(["Files", "Directories"]), sorted(lists))
    name_box.queryComponent().grabFocus()
    wait_for("the name box having the keys",
             lambda: find_all(name_box, lambda a: a.getState().contains(pyatspi.STATE_FOCUSED)))
    pyatspi.Registry.generateKeyboardEvent(0, "sample", pyatspi.KEY_STRING)
    wait_for("the name typed", lambda: find_all(name_box, lambda a: a.getRoleName() == "text" and
                                               a.queryText().getText(0, -1) == "sample"))
    press(find_one(files, "push button", "OK"))
    bar = wait_for("the tool bar", lambda: find_one(app, "tool bar", "Tools Bar"))
    wait_for("the loaded city's status", lambda: status.name.startswith("Year 7 "))
    check("the status line before any build",
          "Year 7 - Popularity 68.5% - D$ 2315.40 - Pop.1177 - Paving Stones Credit D$ 12.00", status.name)
    table = wait_for("the map with the city", lambda: (lambda t: t if t and t.queryTable().nRows > 0 else None)(
        find_one(main_window, "table", "Map")))
    check("the map's size: a quarter of the city", (20, 20), (table.queryTable().nRows, table.queryTable().nColumns))

    if tree_file:
        lines = ["# The main window"] + describe_tree(main_window) + ["", "# The tool bar"] + describe_tree(bar)
        with open(tree_file, "w") as out:
            out.write("\n".join(lines) + "\n")

    # The tool bar's buttons are named after their tool and price; the selected tool's is
    # checked (its button stays pressed in).
    tool_roles = ("push button", "toggle button", "check box")

    def tool(name):
        return next((b for b in find_all(bar, lambda a: a.getRoleName() in tool_roles) if b.name == name), None)
    names = [b.name for b in find_all(bar, lambda a: a.getRoleName() in tool_roles)]
    check("what frames the buttons in the tool bar", [],
          [c.getRoleName() for c in children(bar) if c.getRoleName() not in tool_roles + ("label",)])
    for expected in ("Build a non-paved road (1st.=D$50, other D$10)",
                     "Asphalt (1st.=D$80, over a road=D$30, other D$40)", "Port Unit (D$400)", "Hospital (D$500)",
                     "Demolish and clean (shopping center=D$20,building=D$10,tree=D$3,other=D$5)",
                     "Delimit residential area"):
        if expected not in names:
            fail("no tool bar button named %r among %r" % (expected, names))
    asphalt = tool("Asphalt (1st.=D$80, over a road=D$30, other D$40)")
    press(asphalt)
    wait_for("the tool's name in the tool bar", lambda: find_one(bar, "label", "Asphalt"))
    wait_for("the asphalt's button checked", lambda: asphalt.getState().contains(pyatspi.STATE_CHECKED))

    # The keyboard goes back to the map, and the arrow keys walk it: the first shows the
    # cursor on the top-left block, each next one moves it, and the block entered is the
    # focused cell, named by its sentence.
    def to_map():
        main_window.queryComponent().grabFocus()
        table.queryComponent().grabFocus()
        # The window system gives the window the keys a moment later than Qt's focus moves.
        wait_for("the map having the keys", lambda: table.getState().contains(pyatspi.STATE_FOCUSED) and
                 main_window.getState().contains(pyatspi.STATE_ACTIVE) and
                 not bar.getState().contains(pyatspi.STATE_ACTIVE))
    to_map()

    walk = [("down", 0, 0, "Clear terrain."),
            ("down", 0, 1, "Clear terrain."),
            ("down", 0, 2, "Commercial lot. Powered, linked to the entrance."),
            ("down", 0, 3, "Asphalt road, powered, linked to the entrance. The city's entrance."),
            ("right", 1, 3, "Asphalt road, powered, linked to the entrance."),
            ("up", 1, 2, "House, 4 inhabitants, tax D$ 3.00, 15 years of life left. Powered, linked to the entrance."),
            ("left", 0, 2, "Commercial lot. Powered, linked to the entrance."),
            ("left", 0, 2, "Commercial lot. Powered, linked to the entrance.")]   # the edge: said again
    walk += [("down", 0, y, None) for y in range(3, 10)]
    walk += [("right", 1, 9, "Residential building, 5 floors, 20 inhabitants, tax D$ 13.00, 12 years of life left. "
              "Powered, linked to the entrance."),
             ("right", 2, 9, "Paving stone road, powered, linked to the entrance.")]
    t = table.queryTable()
    for step, (k, x, y, expected) in enumerate(walk):
        ears.clear()
        key(XK[k])
        end = time.time() + 5
        while not ears.focused_cell() and time.time() < end:
            pump(0.02)
        cell = ears.focused_cell()
        if not cell:
            fail("no cell took the focus after key %d (%s); the map %s the keys; heard %r" % (
                step + 1, k, "has" if table.getState().contains(pyatspi.STATE_FOCUSED) else "has not",
                [e[:4] for e in ears.events]))
        index = cell.getIndexInParent()
        check("the focused cell's place after key %d (%s)" % (step + 1, k), (y, x),
              (t.getRowAtIndex(index), t.getColumnAtIndex(index)))
        check("the focused cell is the table's cell there", t.getAccessibleAt(y, x).name, cell.name)
        if not cell.getState().contains(pyatspi.STATE_FOCUSED):
            fail("the cell entered by key %d says it has no focus" % (step + 1))
        if expected is not None:
            check("the name of block (%d, %d)" % (x, y), expected, cell.name)

    # Asphalt over the paving stones, from the keyboard: the block says what it became and the
    # cash left, and the status line tells the new cash.
    ears.clear()
    key(XK["return"])
    cell = t.getAccessibleAt(9, 2)
    wait_for("the news of the build", lambda: cell.description)
    check("the block built on", "Asphalt road, powered, linked to the entrance.", cell.name)
    check("the news of the build", "Asphalt road, powered, linked to the entrance. Cash: D$ 2285.40.",
          cell.description)
    def told():
        return [(kind.split(":")[-1], name) for kind, _, role, name, _ in ears.events if role == "table cell"]
    wait_for("the block's new name told", lambda: ("accessible-name", "Asphalt road, powered, linked to the entrance.")
             in told(), 5)
    wait_for("the status line after the build", lambda: "D$ 2285.40" in status.name)
    check("the status line after the build",
          "Year 7 - Popularity 68.5% - D$ 2285.40 - Pop.1177 - Paving Stones Credit D$ 12.00", status.name)

    # The block information, opened with the context-menu key, reads as its lines.
    key(XK["menu"])
    info = wait_for("the block information", lambda: find_one(app, "dialog", "Information"))
    labels = [a.name for a in find_all(info, lambda a: a.getRoleName() == "label" and a.name)]
    check("the block information's lines", ["Powered asphalt road", "0 of 20 years of usefulness"], labels)
    press(find_one(info, "push button", "OK"))
    wait_for("the block information closing", lambda: not find_one(app, "dialog", "Information"))

    # A refusal comes as an alert, answered through its button.
    press(tool("Port Unit (D$400)"))
    wait_for("the tool's name in the tool bar", lambda: find_one(bar, "label", "Port Unit"))
    to_map()
    key(XK["return"])
    alert = wait_for("the refusal", lambda: find_one(app, "alert"))
    texts = [a.name for a in find_all(alert, lambda a: a.getRoleName() == "label" and a.name)]
    if "Build port units on empty areas." not in texts:
        fail("the refusal's text is not among %r" % texts)
    press(find_one(alert, "push button", "OK"))
    wait_for("the refusal going", lambda: not find_one(app, "alert"))
    check("the status line after the refusal",
          "Year 7 - Popularity 68.5% - D$ 2285.40 - Pop.1177 - Paving Stones Credit D$ 12.00", status.name)


if __name__ == "__main__":
    sys.exit(main())
