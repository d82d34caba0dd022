"""A monkey test of the desktop program: random keys, clicks and drags into its own windows.

The program runs in a display of its own (Xvfb), on a session bus of its own (dbus-daemon) and
in a temporary home with the XDG folders inside it. Every event goes to a window that belongs
to the program's process (a top-level window whose _NET_WM_PID is the program's); a click
whose point lies under another program's window (or the bare screen) is not sent. The events
go through Xlib's XTEST extension (libX11, libXtst), without a command started per event.
After each event the program must answer a bus call (a read of the automation object's
CalcState) within the hang limit. A clean quit (Ctrl+Q, a close request, the File menu) is
followed by a new start. The program sees every file system read-only but the run's folder
(a mount namespace of its own). After the run every file the program saved in the run's
folder is read back with the reader of its kind.

Failures: a crash (an end by a signal or with a non-zero status), a sanitizer report on the
program's error output, a hang (no answer to the bus call within the limit, or no window for
that long) and a saved file that its reader refuses. The run's folder keeps the event log, the
program's error output, a backtrace of each hang and a copy of each refused file.

The events are drawn from random.Random(seed), the same number of draws for every event
whatever the program shows, so a seed gives the same sequence of decisions each time; how the
program reacts may still depend on timing.
"""

import argparse
import ctypes
import ctypes.util
import os
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

# Run inside a mount namespace of its own, the program sees every file system read-only but for
# the run's folder: a file dialog that random clicks took elsewhere cannot create, rename or
# delete anything outside it ($1 the run's folder, then the program).
CONFINE = r"""
out="$1"; shift
for mp in $(awk '{print $5}' /proc/self/mountinfo | sort -u); do
  case "$mp" in /proc|/proc/*|/sys|/sys/*|/dev|/dev/*) continue ;; esac
  mount -o remount,bind,ro "$mp" 2>/dev/null
done
mount --bind "$out" "$out" && mount -o remount,bind,rw "$out" || exit 97
# The kernel's log is read destructively: a file dialog taken to /proc must not eat it.
[ -r /proc/kmsg ] && mount --bind /dev/null /proc/kmsg 2>/dev/null
exec "$@"
"""

BUS_NAME = "org.pellucor.Ovrel"
BUS_PATH = "/org/pellucor/Ovrel/DxCoil"
BUS_INTERFACE = "org.pellucor.Ovrel.DxCoil"

SANITIZER_REPORT = re.compile(
    r"ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|ThreadSanitizer)"
    r"|WARNING: ThreadSanitizer|SUMMARY: \w+Sanitizer|: runtime error: ")

# Keys the monkey presses. No Ctrl+Alt combination at all (they switch terminals, change the
# server's video mode or, with a zap option, end the X server), no Super key and no keys of
# the XF86 family (power, sleep, ungrab).
PLAIN_KEYS = (
    list("abcdefghijklmnopqrstuvwxyz0123456789")
    + ["minus", "period", "comma", "slash", "space", "plus", "equal", "semicolon",
       "apostrophe", "bracketleft", "bracketright", "Return", "KP_Enter", "Escape", "Tab",
       "BackSpace", "Delete", "Insert", "Home", "End", "Prior", "Next", "Up", "Down",
       "Left", "Right", "Menu"]
    + ["F%d" % i for i in range(1, 13)])
MODIFIERS = ["", "", "", "", "", "", "", "", "", "", "", "", "shift+", "shift+", "ctrl+",
             "ctrl+", "ctrl+", "alt+", "alt+", "ctrl+shift+"]
# The program's shortcuts and menu mnemonics, pressed more often than chance would.
SHORTCUTS = ["ctrl+q", "alt+F4", "ctrl+s", "ctrl+n", "ctrl+o", "F9", "ctrl+r", "ctrl+z",
             "ctrl+c", "ctrl+v", "ctrl+shift+c", "ctrl+a", "ctrl+x", "alt+f", "alt+e", "alt+c",
             "alt+u", "alt+h", "alt+v", "ctrl+shift+s", "Return", "Escape", "y", "n"]
TEXTS = ["25", "-30", "0", "99", "1e9", "-1", "1.5", "0.001", "12345678", "nan", "abc",
         "27/19", "80/67", "-30/-30.31", "544 x 920 4r 12f 7c", "-544 x -920 -4r", "R22",
         "R410A", "Denver", ".", "-", "1,5", " ", "1e-300", "45"]

# How an event's first draw picks its kind: cumulative weights.
KINDS = [
    (0.30, "key"),
    (0.40, "shortcut"),
    (0.50, "text"),
    (0.72, "click"),
    (0.80, "double"),
    (0.87, "right"),
    (0.95, "drag"),
    (0.975, "wheel"),
    (0.99, "close"),
    (1.00, "quit"),
]
DRAWS_PER_EVENT = 8


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


IS_VIEWABLE = 2
CLIENT_MESSAGE = 33
XA_CARDINAL = 6


class Display:
    """The virtual display through Xlib and its XTEST extension: the stack of top-level windows
    with their owners' process ids, and the pointer, button and key events of a user."""

    def __init__(self, name):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        vp, ul, i, ui = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint
        x.XOpenDisplay.restype = vp
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ul
        x.XDefaultRootWindow.argtypes = [vp]
        x.XInternAtom.restype = ul
        x.XInternAtom.argtypes = [vp, ctypes.c_char_p, i]
        x.XQueryTree.argtypes = [vp, ul, ctypes.POINTER(ul), ctypes.POINTER(ul),
                                 ctypes.POINTER(ctypes.POINTER(ul)), ctypes.POINTER(ui)]
        x.XGetWindowAttributes.argtypes = [vp, ul, ctypes.POINTER(WindowAttributes)]
        x.XGetWindowProperty.argtypes = [vp, ul, ul, ctypes.c_long, ctypes.c_long, i, ul,
                                         ctypes.POINTER(ul), ctypes.POINTER(i),
                                         ctypes.POINTER(ul), ctypes.POINTER(ul),
                                         ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong))]
        x.XFree.argtypes = [vp]
        x.XSendEvent.argtypes = [vp, ul, i, ctypes.c_long, vp]
        x.XSetInputFocus.argtypes = [vp, ul, i, ul]
        x.XRaiseWindow.argtypes = [vp, ul]
        x.XFetchName.argtypes = [vp, ul, ctypes.POINTER(ctypes.c_char_p)]
        x.XStringToKeysym.restype = ul
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [vp, ul]
        x.XkbKeycodeToKeysym.restype = ul
        x.XkbKeycodeToKeysym.argtypes = [vp, ctypes.c_ubyte, i, i]
        x.XSync.argtypes = [vp, i]
        x.XCloseDisplay.argtypes = [vp]
        x.XSetErrorHandler.argtypes = [vp]
        xtst.XTestFakeMotionEvent.argtypes = [vp, i, i, i, ul]
        xtst.XTestFakeButtonEvent.argtypes = [vp, ui, i, ul]
        xtst.XTestFakeKeyEvent.argtypes = [vp, ui, i, ul]
        self.x, self.xtst = x, xtst
        # A window that went away between two requests is no error of the run's.
        self._handler = ctypes.CFUNCTYPE(i, vp, vp)(lambda d, e: 0)
        x.XSetErrorHandler(ctypes.cast(self._handler, vp))
        self.dpy = x.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + name)
        self.root = x.XDefaultRootWindow(self.dpy)
        self.pid_atom = x.XInternAtom(self.dpy, b"_NET_WM_PID", 0)
        self.protocols = x.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        self.delete = x.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        self.modifiers = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}

    def close(self):
        if self.dpy:
            self.x.XCloseDisplay(self.dpy)
            self.dpy = None

    def _pid(self, w):
        t, f, n, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ulong)()
        if self.x.XGetWindowProperty(self.dpy, w, self.pid_atom, 0, 1, 0, XA_CARDINAL,
                                     ctypes.byref(t), ctypes.byref(f), ctypes.byref(n),
                                     ctypes.byref(after), ctypes.byref(data)) != 0:
            return None
        pid = data[0] if data and n.value == 1 and f.value == 32 else None
        if data:
            self.x.XFree(data)
        return pid

    def stack(self):
        """The viewable top-level windows, bottom first: [(Window, pid or None)]."""
        r, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, self.root, ctypes.byref(r), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(n)):
            return []
        ids = [children[k] for k in range(n.value)]
        if children:
            self.x.XFree(children)
        found = []
        for w in ids:
            a = WindowAttributes()
            if not self.x.XGetWindowAttributes(self.dpy, w, ctypes.byref(a)):
                continue
            if a.map_state != IS_VIEWABLE:
                continue
            b = a.border_width
            found.append((Window(w, a.x, a.y, a.width + 2 * b, a.height + 2 * b),
                          self._pid(w)))
        return found

    def title(self, w):
        name = ctypes.c_char_p()
        if not self.x.XFetchName(self.dpy, w, ctypes.byref(name)) or not name.value:
            return ""
        text = name.value.decode("latin-1")
        self.x.XFree(name)
        return text

    def sync(self):
        self.x.XSync(self.dpy, 0)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)

    def button(self, b, press):
        self.xtst.XTestFakeButtonEvent(self.dpy, b, 1 if press else 0, 0)

    def click(self, b, times=1, gap=0.04):
        for k in range(times):
            if k:
                self.sync()
                time.sleep(gap)
            self.button(b, True)
            self.button(b, False)
        self.sync()

    def focus(self, w):
        self.x.XSetInputFocus(self.dpy, w, 2, 0)  # RevertToParent, CurrentTime

    def _keycode(self, keysym):
        return self.x.XKeysymToKeycode(self.dpy, keysym) if keysym else 0

    def key(self, combo):
        """Presses and lets go of a key with modifiers: "ctrl+shift+F1"."""
        parts = combo.split("+")
        mods = [self._keycode(self.x.XStringToKeysym(self.modifiers[m].encode()))
                for m in parts[:-1]]
        code = self._keycode(self.x.XStringToKeysym(parts[-1].encode()))
        if not code:
            return
        for m in mods:
            self.xtst.XTestFakeKeyEvent(self.dpy, m, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        for m in reversed(mods):
            self.xtst.XTestFakeKeyEvent(self.dpy, m, 0, 0)
        self.sync()

    def type(self, text):
        """Types printable ASCII text through the keyboard map (shift where the map asks)."""
        shift = self._keycode(self.x.XStringToKeysym(b"Shift_L"))
        for ch in text:
            keysym = ord(ch)  # the keysyms of Latin-1 characters are their code points
            code = self._keycode(keysym)
            if not code:
                continue
            shifted = self.x.XkbKeycodeToKeysym(self.dpy, code, 0, 0) != keysym
            if shifted:
                self.xtst.XTestFakeKeyEvent(self.dpy, shift, 1, 0)
            self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
            self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
            if shifted:
                self.xtst.XTestFakeKeyEvent(self.dpy, shift, 0, 0)
        self.sync()

    def raise_window(self, w):
        self.x.XRaiseWindow(self.dpy, w)
        self.sync()

    def request_close(self, w):
        """Asks a window to close as a window manager's close button does."""
        e = ClientMessage(type=CLIENT_MESSAGE, window=w, message_type=self.protocols, format=32)
        e.data[0] = self.delete
        self.x.XSendEvent(self.dpy, w, 0, 0, ctypes.byref(e))
        self.sync()


class Window:
    def __init__(self, wid, x, y, w, h):
        self.id, self.x, self.y, self.w, self.h = wid, x, y, w, h

    def point(self, fx, fy, screen):
        """The point at fractions fx, fy of the window, kept on the screen."""
        x0, y0 = max(self.x, 0), max(self.y, 0)
        x1, y1 = min(self.x + self.w, screen[0]), min(self.y + self.h, screen[1])
        if x1 - x0 < 2 or y1 - y0 < 2:
            return None
        return int(x0 + 1 + fx * (x1 - x0 - 2)), int(y0 + 1 + fy * (y1 - y0 - 2))


def plan_event(rng):
    """The decisions of one event, from a fixed number of draws: (kind, draws)."""
    d = [rng.random() for _ in range(DRAWS_PER_EVENT)]
    kind = next(k for limit, k in KINDS if d[0] < limit)
    return kind, d


def key_of(kind, d):
    """The key (X keysym names joined by "+") or text of a key, shortcut or text event."""
    if kind == "key":
        return MODIFIERS[int(d[6] * len(MODIFIERS))] + PLAIN_KEYS[int(d[7] * len(PLAIN_KEYS))]
    if kind == "shortcut":
        return SHORTCUTS[int(d[6] * len(SHORTCUTS))]
    if kind == "quit":
        return "ctrl+q"
    return TEXTS[int(d[6] * len(TEXTS))]


def sanitizer_report(text):
    """The first sanitizer report line of a program's error output, or None."""
    m = SANITIZER_REPORT.search(text)
    if not m:
        return None
    start = text.rfind("\n", 0, m.start()) + 1
    end = text.find("\n", m.end())
    return text[start:end if end >= 0 else len(text)]


def judge_end(code, killed, text):
    """How a program's end is judged: (the crash or None, the sanitizer report or None), from
    its exit status (negative: the signal), whether the run itself ended it, and its error
    output."""
    crash = None
    if code < 0 and not killed:
        crash = "ended by signal " + signal.Signals(-code).name
    elif code > 0 and not killed:
        crash = "exited with status %d" % code
    return crash, sanitizer_report(text)


# -------------------------------------------------------------------------------------------
# Reading back the saved files


def check_calibration(path):
    """The calibration file: five finite factors above 0 as little-endian doubles."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) != 40:
        return "the calibration file holds %d bytes, not 40" % len(data)
    for v in struct.unpack("<5d", data):
        if not (v > 0 and v < float("inf")):
            return "a calibration factor is %r" % v
    return None


class FileChecker:
    """Reads saved files with the reader of their kind (the programs of one build tree)."""

    def __init__(self, build, env, scratch):
        self.cli = os.path.join(build, "cli", "ovrel-cli")
        self.tarnell = os.path.join(build, "app", "tarnell", "tarnell")
        self.readcheck = os.path.join(build, "tools", "ovrel-read-check")
        self.env = dict(env, QT_QPA_PLATFORM="offscreen")
        self.scratch = scratch

    def _run(self, argv):
        try:
            p = subprocess.run(argv, env=self.env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, timeout=60)
        except subprocess.TimeoutExpired:
            return "%s did not end within 60 s" % os.path.basename(argv[0])
        if p.returncode == 0:
            return None
        text = p.stdout.decode("utf-8", "replace").strip()
        return "%s exit %d: %s" % (" ".join(os.path.basename(a) for a in argv[:2]),
                                   p.returncode, text[-2000:])

    def reader(self, path):
        """The command that reads the file, a function, or None for a kind without a reader."""
        name = os.path.basename(path)
        ext = os.path.splitext(name)[1].lower()
        if ext == ".dqx":
            return lambda: self._run([self.cli, "open", path])
        if ext == ".tnl":
            out = os.path.join(self.scratch, "chart.png")
            return lambda: self._run([self.tarnell, "--render", path, out])
        if ext == ".psx":
            return lambda: self._run([self.readcheck, path])
        if ext == ".cal":
            return lambda: check_calibration(path)
        if name == "CoilMakers.xml":
            # ovrel-cli reads the user's copy of the makers database from the same home.
            return lambda: self._run([self.cli, "makers"])
        if ext == ".xml" and shutil.which("xmllint"):
            return lambda: self._run(["xmllint", "--noout", path])
        if ext in (".png", ".jpg", ".svg") and shutil.which("identify"):
            return lambda: self._run(["identify", path])
        return None

    @staticmethod
    def files(root, skip, ignore=lambda path: False):
        for folder, dirs, files in os.walk(root):
            dirs[:] = sorted(d for d in dirs if os.path.join(folder, d) not in skip)
            for name in sorted(files):
                path = os.path.join(folder, name)
                if not ignore(path) and not os.path.islink(path) and os.path.isfile(path):
                    yield path

    def outside(self, root, home, skip, own):
        """The files below root but not below home, other than the run's own."""
        for path in self.files(root, skip):
            rel = os.path.relpath(path, root)
            if not own.match(rel) and os.path.commonpath([path, home]) != home:
                yield path

    def check_tree(self, root, skip, ignore=lambda path: False):
        """(checked counts by kind, [(path, reason)] of the files refused)."""
        counts, refused = {}, []
        for path in self.files(root, skip, ignore):
            name = os.path.basename(path)
            kind = os.path.splitext(name)[1].lower() or name
            read = self.reader(path)
            if read is None:
                kind += " (no reader)"
                counts[kind] = counts.get(kind, 0) + 1
                continue
            counts[kind] = counts.get(kind, 0) + 1
            reason = read()
            if reason:
                refused.append((path, reason))
        return counts, refused


# -------------------------------------------------------------------------------------------
# The display, the bus and the program


def confinement(out):
    """The command prefix that confines the program to the run's folder, or None where mount
    namespaces are not to be had (then it runs unconfined)."""
    if not shutil.which("unshare"):
        return None
    prefix = ["unshare", "--mount", "--propagation", "private"]
    if os.geteuid() != 0:
        prefix += ["--user", "--map-root-user"]
    prefix += ["--", "/bin/sh", "-c", CONFINE, "confine", out]
    # Inside, the run's folder takes a file and its parent folder does not.
    inside = os.path.join(out, ".confined")
    outside = os.path.join(os.path.dirname(out), ".monkey-probe-%d" % os.getpid())
    try:
        subprocess.run(prefix + ["/bin/sh", "-c", 'touch "$0"; touch "$1"', inside, outside],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
    except subprocess.TimeoutExpired:
        pass
    ok = os.path.exists(inside) and not os.path.exists(outside)
    for f in (inside, outside):
        if os.path.exists(f):
            os.remove(f)
    return prefix if ok else None


def start_display(screen, log):
    """Starts Xvfb on a free display; returns (process, ':N')."""
    r, w = os.pipe()
    x = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0",
                          "%dx%dx24" % screen, "-nolisten", "tcp", "-noreset"],
                         pass_fds=(w,), stdout=log, stderr=log, start_new_session=True)
    os.close(w)
    number = b""
    deadline = time.time() + 30
    while not number.endswith(b"\n") and time.time() < deadline:
        chunk = os.read(r, 16)
        if not chunk:
            break
        number += chunk
    os.close(r)
    if not number.strip():
        x.kill()
        raise RuntimeError("Xvfb did not start")
    return x, ":" + number.decode().strip()


def start_bus(log):
    """Starts a private session bus; returns (process, address)."""
    d = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=log, start_new_session=True)
    address = d.stdout.readline().decode().strip()
    if not address:
        d.kill()
        raise RuntimeError("dbus-daemon did not start")
    return d, address


def stop(process, grace=3.0):
    """Ends a process this run started, and its process group."""
    if process is None or process.poll() is not None:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError, AttributeError):
            pass
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        pass
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


class Monkey:
    def __init__(self, args):
        self.args = args
        self.program = os.path.realpath(args.program)
        self.build = os.path.dirname(os.path.dirname(self.program))
        self.screen = tuple(int(v) for v in args.screen.split("x"))
        self.rng = random.Random(args.seed)
        self.out = args.out
        self.home = os.path.join(self.out, "home")
        self.failed_files = os.path.join(self.out, "refused-files")
        self.events = self.restarts = self.crashes = self.hangs = self.reports = 0
        self.skipped = 0
        self.instance = 0
        self.proc = None
        self.proc_err = None
        self.failures = []
        self.log = open(os.path.join(self.out, "monkey.log"), "w", buffering=1)

    # --- logging
    def note(self, text):
        self.log.write("%8.2f %s\n" % (time.time() - self.t0, text))

    def fail(self, text):
        self.failures.append(text)
        self.note("FAILURE " + text)
        print("monkey: " + text, file=sys.stderr)

    # --- environment
    def make_env(self, display, bus):
        h = self.home
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "DBUS_", "WAYLAND_", "QT_", "DESKTOP_SESSION"))}
        env.update({
            "HOME": h,
            "XDG_CONFIG_HOME": os.path.join(h, ".config"),
            "XDG_DATA_HOME": os.path.join(h, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(h, ".cache"),
            "XDG_STATE_HOME": os.path.join(h, ".local", "state"),
            "XDG_DOCUMENTS_DIR": os.path.join(h, "Documents"),
            "XDG_RUNTIME_DIR": os.path.join(h, ".run"),
            "DISPLAY": display,
            "DBUS_SESSION_BUS_ADDRESS": bus,
            "QT_QPA_PLATFORM": "xcb",
            "NO_AT_BRIDGE": "1",
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        })
        for k in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                  "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"):
            os.makedirs(env[k], exist_ok=True)
        os.chmod(env["XDG_RUNTIME_DIR"], 0o700)
        if self.args.sanitize_defaults:
            supp = os.path.join(self.args.source, "tests", "lsan.supp")
            env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
            env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1")
            if os.path.exists(supp):
                env.setdefault("LSAN_OPTIONS", "suppressions=" + supp)
        return env

    # --- windows
    def windows(self):
        """The program's viewable windows, bottom of the stack first; the whole stack is kept
        for the check of a point."""
        self.stack = self.x.stack()
        own = [w for w, pid in self.stack if pid == self.proc.pid]
        for w in own:
            if w.id not in self.seen:
                self.seen.add(w.id)
                self.note("window %d shown: %r %dx%d+%d+%d" % (w.id, self.x.title(w.id), w.w,
                                                               w.h, w.x, w.y))
        return own

    def on_own(self, x, y):
        """Whether the top window at x, y is one of the program's (never the desktop or another
        program's window)."""
        for w, pid in reversed(self.stack):
            if w.x <= x < w.x + w.w and w.y <= y < w.y + w.h:
                return pid == self.proc.pid
        return False

    # --- the bus
    def ping(self):
        """'ok', 'gone' (the name has no owner: the program is ending or not yet started) or
        'hang' (no answer within the limit)."""
        import dbus
        try:
            obj = self.bus.get_object(BUS_NAME, BUS_PATH, introspect=False,
                                      follow_name_owner_changes=False)
            obj.Get(BUS_INTERFACE, "CalcState", dbus_interface="org.freedesktop.DBus.Properties",
                    timeout=self.args.hang)
            return "ok"
        except dbus.exceptions.DBusException as e:
            name = e.get_dbus_name() or ""
            if name.endswith(("NoReply", "Timeout", "TimedOut")):
                return "hang"
            return "gone"

    # --- the program
    def launch(self):
        self.instance += 1
        self.seen = set()
        err_path = os.path.join(self.out, "program-%d.stderr" % self.instance)
        self.proc_err = err_path
        with open(err_path, "wb") as err:
            self.proc = subprocess.Popen(self.prefix + [self.program], env=self.env,
                                         cwd=self.home,
                                         stdin=subprocess.DEVNULL, stdout=err, stderr=err,
                                         start_new_session=True)
        self.note("start %d: pid %d" % (self.instance, self.proc.pid))
        deadline = time.time() + self.args.start_limit
        while time.time() < deadline:
            if self.proc.poll() is not None:
                return False
            if self.bus_owned() and self.windows():
                return True
            time.sleep(0.05)
        self.hangs += 1
        self.fail("instance %d (pid %d) showed no window and no bus object within %d s"
                  % (self.instance, self.proc.pid, self.args.start_limit))
        self.backtrace("start")
        self.kill()
        return False

    def bus_owned(self):
        try:
            return bool(self.bus.name_has_owner(BUS_NAME))
        except Exception:
            return False

    def backtrace(self, why):
        """The hung program's open files and, with gdb, the stacks of its threads."""
        if self.proc.poll() is not None:
            return
        path = os.path.join(self.out, "hang-%d-%s.backtrace" % (self.instance, why))
        with open(path, "wb") as f:
            fds = "/proc/%d/fd" % self.proc.pid
            try:
                for fd in sorted(os.listdir(fds), key=int):
                    f.write(("fd %s -> %s\n" % (fd, os.readlink(os.path.join(fds, fd))))
                            .encode("utf-8", "replace"))
            except OSError:
                pass
            if not shutil.which("gdb"):
                return
            f.flush()
            try:
                subprocess.run(["gdb", "-p", str(self.proc.pid), "-batch", "-nx",
                                "-ex", "thread apply all bt"], stdout=f, stderr=f,
                               stdin=subprocess.DEVNULL, timeout=120)
            except subprocess.TimeoutExpired:
                pass
        self.note("backtrace in " + path)

    def ended(self):
        """After the program ended: its status and its error output judged."""
        code = self.proc.wait()
        stop(self.proc)  # what it started (the chart program) goes with it
        with open(self.proc_err, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        crash, report = judge_end(code, self.killed, text)
        where = "instance %d (pid %d, after event %d)" % (self.instance, self.proc.pid,
                                                          self.events)
        if report:
            self.reports += 1
            self.fail("sanitizer report from %s: %s (%s)" % (where, report, self.proc_err))
        if crash:
            self.crashes += 1
            self.fail("%s %s (%s)" % (where, crash, self.proc_err))
        self.note("end of instance %d: status %d" % (self.instance, code))
        self.proc = None
        self.killed = False

    # --- events
    def send(self, kind, d, wins):
        """Sends one event; returns its description, or None when it was not sent."""
        # Most events go to the top window (a dialog, a menu), the others to any window.
        target = wins[-1] if d[1] < 0.7 else wins[int(d[2] * len(wins))]
        if kind == "close":
            self.x.request_close(target.id)
            return "close %d" % target.id
        if kind in ("key", "shortcut", "quit", "text"):
            text = key_of(kind, d)
            self.x.focus(target.id)
            if kind == "text":
                self.x.type(text)
                if d[7] < 0.5:
                    self.x.key("Return")
                    text += " Return"
            else:
                self.x.key(text)
            return "%s %s -> %d" % (kind, text, target.id)
        p = target.point(d[3], d[4], self.screen)
        if p is not None and not self.on_own(*p):
            # Under another program's window (the chart program it started): raise the
            # window to the top, as a user would from a task bar, and look again.
            self.x.raise_window(target.id)
            self.windows()
        if p is None or not self.on_own(*p):
            self.note("not sent: %s at %s in %d: %s" % (kind, p, target.id, [
                (w.id, w.x, w.y, w.w, w.h, pid) for w, pid in self.stack]))
            return None
        x, y = p
        self.x.move(x, y)
        if kind == "click":
            self.x.click(1)
        elif kind == "double":
            self.x.click(1, 2)
        elif kind == "right":
            self.x.click(3)
        elif kind == "wheel":
            self.x.click(4 if d[6] < 0.5 else 5, 1 + int(d[7] * 4), 0.005)
        elif kind == "drag":
            q = target.point(d[5], d[6], self.screen)
            self.x.button(1, True)
            self.x.sync()
            for k in (1, 2, 3):
                time.sleep(0.01)
                self.x.move(x + (q[0] - x) * k // 4, y + (q[1] - y) * k // 4)
                self.x.sync()
            time.sleep(0.01)
            self.windows()
            if not self.on_own(*q):  # let go over the start, never over another window
                q = (x, y)
            self.x.move(*q)
            self.x.button(1, False)
            self.x.sync()
            return "drag %d,%d -> %d,%d in %d" % (x, y, q[0], q[1], target.id)
        return "%s %d,%d in %d" % (kind, x, y, target.id)

    def step(self):
        """One event, or the wait for a window when the program shows none."""
        kind, d = plan_event(self.rng)
        wins = self.windows()
        if not wins:
            # No window: the program is ending, or is between windows. Wait for either.
            deadline = time.time() + self.args.hang
            while time.time() < deadline and self.proc.poll() is None:
                time.sleep(0.05)
                wins = self.windows()
                if wins:
                    break
            if self.proc.poll() is not None:
                return True
            if not wins:
                if self.ping() == "gone":
                    self.note("no window and no bus object: waiting for the end")
                    try:
                        self.proc.wait(self.args.hang)
                        return True
                    except subprocess.TimeoutExpired:
                        pass
                self.hangs += 1
                self.fail("instance %d (pid %d) has shown no window for %d s (after event %d)"
                          % (self.instance, self.proc.pid, self.args.hang, self.events))
                self.backtrace("nowindow")
                self.kill()
                return True
        what = self.send(kind, d, wins)
        if what is None:
            self.skipped += 1
            return True
        self.events += 1
        self.note("#%d %s" % (self.events, what))
        time.sleep(self.args.pause)
        started = time.time()
        answer = self.ping()
        if answer == "hang":
            if self.proc.poll() is not None:
                return True
            self.hangs += 1
            self.fail("instance %d (pid %d) did not answer a bus call for %d s after event %d "
                      "(%s)" % (self.instance, self.proc.pid, self.args.hang, self.events, what))
            self.backtrace("bus")
            self.kill()
        elif time.time() - started > 2:
            self.note("slow answer: %.1f s" % (time.time() - started))
        return True

    def kill(self):
        self.killed = True
        stop(self.proc)
        self.ended()

    def run(self):
        self.t0 = time.time()
        self.killed = False
        xlog = open(os.path.join(self.out, "xvfb-dbus.log"), "wb")
        xvfb, display = start_display(self.screen, xlog)
        dbusd, address = start_bus(xlog)
        try:
            self.env = self.make_env(display, address)
            import dbus
            self.bus = dbus.bus.BusConnection(address)
            self.x = Display(display)
            self.prefix = confinement(self.out) if self.args.confine else None
            if self.prefix is None:
                self.prefix = []
                self.note("the program runs unconfined: a file dialog may write outside %s"
                          % self.out)
                if self.args.confine:
                    print("monkey: no mount namespace (unshare); the program runs unconfined",
                          file=sys.stderr)
            self.note("display %s, bus %s, program %s, seed %s"
                      % (display, address, self.program, self.args.seed))
            first, failed_starts = True, 0
            while self.events < self.args.events:
                if self.proc is None:
                    if not first:
                        self.restarts += 1
                    first = False
                    if not self.launch():
                        if self.proc is not None:
                            self.ended()
                        failed_starts += 1
                        if failed_starts == 3:
                            self.fail("the program failed to start 3 times in a row; giving up")
                            break
                        continue
                    failed_starts = 0
                self.step()
                if self.proc is not None and self.proc.poll() is not None:
                    self.ended()
            if self.proc is not None:
                self.killed = True
                stop(self.proc)
                self.ended()
        finally:
            if getattr(self, "x", None):
                self.x.close()
            if self.proc is not None:
                stop(self.proc)
            stop(dbusd)
            stop(xvfb)
            xlog.close()
        elapsed = time.time() - self.t0
        # Every file the program saved, read back.
        scratch = tempfile.mkdtemp(dir=self.out, prefix="reader-output-")
        checker = FileChecker(self.build, self.env, scratch)
        # The whole run folder: a file dialog may have been taken above the home.
        skip = {self.env["XDG_CACHE_HOME"], self.env["XDG_RUNTIME_DIR"], self.failed_files,
                scratch}
        own = re.compile(r"(monkey\.log|program-\d+\.stderr|xvfb-dbus\.log|"
                         r"hang-\d+-\w+\.backtrace)$")
        counts, refused = checker.check_tree(self.out, skip, lambda p: bool(
            own.match(os.path.relpath(p, self.out))))
        for path in checker.outside(self.out, self.home, skip, own):
            self.note("saved outside the home: " + path)
        shutil.rmtree(scratch, ignore_errors=True)
        for path, reason in refused:
            os.makedirs(self.failed_files, exist_ok=True)
            keep = os.path.join(self.failed_files, os.path.relpath(path, self.home)
                                .replace(os.sep, "_"))
            shutil.copy2(path, keep)
            self.fail("saved file refused: %s (kept as %s): %s" % (path, keep, reason))
        self.note("files checked: " + (", ".join("%s %d" % kv for kv in sorted(counts.items()))
                                       or "none"))
        rate = self.events / elapsed if elapsed > 0 else 0
        print("monkey: %d events in %.0f s (%.0f/s), %d not sent (point under another "
              "window), files: %s" % (self.events, elapsed, rate, self.skipped,
                                      ", ".join("%s %d" % kv for kv in sorted(counts.items()))
                                      or "none"))
        summary = ("events %d, restarts %d, crashes %d, sanitizer reports %d, hangs %d, "
                   "unreadable files %d" % (self.events, self.restarts, self.crashes,
                                            self.reports, self.hangs, len(refused)))
        self.note(summary)
        print(summary)
        ok = not self.failures
        if ok and not self.args.keep_home:
            shutil.rmtree(self.home, ignore_errors=True)
        print("monkey: %s; log in %s (seed %s)" % ("passed" if ok else "FAILED", self.out,
                                                   self.args.seed))
        self.log.close()
        return 0 if ok else 1


def main(argv, source):
    p = argparse.ArgumentParser(
        prog="scripts/monkey",
        description="Random keys, clicks, double and right clicks and drags into the desktop "
                    "program's own windows, in a virtual display with a private session bus "
                    "and a temporary home. Fails on a crash, a sanitizer report, a hang or a "
                    "saved file that its reader refuses.")
    p.add_argument("events", nargs="?", type=int, default=1000, help="events (default 1000)")
    p.add_argument("seed", nargs="?", default="1", help="seed of the random events (default 1)")
    p.add_argument("--sanitize", action="store_true",
                   help="run the sanitizer build (build-sanitize/app/ovrel); also "
                        "OVREL_MONKEY_BUILD=build-sanitize")
    p.add_argument("--program", help="the program to run (default build/app/ovrel); the "
                   "readers are taken from its build tree")
    p.add_argument("--out", help="the folder of the log and the refused files (default: a new "
                   "folder in /tmp)")
    p.add_argument("--hang", type=int, default=10,
                   help="seconds without an answer on the bus that count as a hang (10)")
    p.add_argument("--start-limit", type=int, default=60,
                   help="seconds a start may take to show its window (60)")
    p.add_argument("--pause", type=float, default=0.01,
                   help="seconds between an event and the bus call after it (0.01)")
    p.add_argument("--screen", default="1600x1000", help="size of the virtual screen")
    p.add_argument("--no-confine", dest="confine", action="store_false",
                   help="run the program without the mount namespace that keeps every file "
                        "system but the run's folder read-only to it")
    p.add_argument("--keep-home", action="store_true",
                   help="keep the temporary home after a run that passed")
    args = p.parse_args(argv)
    args.source = source
    build = os.environ.get("OVREL_MONKEY_BUILD", "")
    if args.sanitize:
        build = "build-sanitize"
    if not args.program:
        args.program = os.path.join(source, build or "build", "app", "ovrel")
    if not os.access(args.program, os.X_OK):
        p.error("no program %s (build it first: scripts/build%s)"
                % (args.program, " sanitize" if "sanitize" in args.program else ""))
    args.sanitize_defaults = "sanitize" in os.path.realpath(args.program)
    for tool in ("Xvfb", "dbus-daemon"):
        if not shutil.which(tool):
            p.error("%s is missing (scripts/setup installs it)" % tool)
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        args.out = os.path.realpath(args.out)
    else:
        args.out = tempfile.mkdtemp(prefix="ovrel-monkey-%s-" % args.seed)
    return Monkey(args).run()
