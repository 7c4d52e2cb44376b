"""A private desktop for reading the app through the accessibility bus.

BusSession starts a virtual X server on a free display, a private D-Bus session, the
accessibility bus and its registry, and the scene driver; it reads the driver's tree as a
screen reader does: listening for the app's events, so that what it knows of each object comes
from its cache, kept up to date by those events only. Everything it started ends with it.
"""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time


class BusError(RuntimeError):
    """The desktop, the bus or the app could not be brought up."""


def _wait_line(stream, timeout, what):
    """The next line from a pipe, within timeout seconds."""
    end = time.monotonic() + timeout
    line = b""
    while not line.endswith(b"\n"):
        left = end - time.monotonic()
        if left <= 0:
            raise BusError(f"timed out waiting for {what}")
        ready, _, _ = select.select([stream], [], [], left)
        if not ready:
            continue
        chunk = os.read(stream.fileno(), 1)
        if not chunk:
            raise BusError(f"{what}: the process ended")
        line += chunk
    return line.decode().strip()


class BusSession:
    def __init__(self, driver, scene, screen="405x720", dpi=160, hold=True, extra=(),
                 home_files=None):
        self.driver = driver
        self.scene = scene
        self.screen = screen
        self.dpi = dpi
        self.hold = hold
        self.extra = list(extra)
        # Files laid into the private home before the app starts: {relative path: bytes}.
        self.home_files = home_files or {}
        self.processes = []
        self.app_process = None
        self.home = tempfile.mkdtemp(prefix="orvanta-bus-")
        self.Atspi = None
        self.events = []

    # -- bringing it up ---------------------------------------------------------------------

    def _start(self, argv, env, **kwargs):
        process = subprocess.Popen(argv, env=env, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def __enter__(self):
        try:
            self._bring_up()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _bring_up(self):
        for tool in ("Xvfb", "dbus-daemon"):
            if not shutil.which(tool):
                raise BusError(f"{tool} is not installed")
        launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher",
                                     "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                         if os.path.exists(p)), None)
        if not launcher:
            raise BusError("at-spi-bus-launcher is not installed")

        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "LANG": "C.UTF-8",
            "TZ": os.environ.get("TZ", "Europe/Berlin"),
        }
        os.chmod(self.home, 0o700)
        for relative, content in self.home_files.items():
            path = os.path.join(self.home, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(content)

        # The X server picks a free display and tells its number.
        read_fd, write_fd = os.pipe()
        self._start(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", "-noreset"], env, pass_fds=(write_fd,),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd, "rb", buffering=0) as display_pipe:
            display = _wait_line(display_pipe, 120, "the X server's display")
        env["DISPLAY"] = ":" + display

        bus = self._start(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--print-address=1"], env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL)
        env["DBUS_SESSION_BUS_ADDRESS"] = _wait_line(bus.stdout, 120, "the D-Bus session")

        self._start([launcher, "--launch-immediately"], env, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
        self.env = env
        self._wait_for_bus()

        app_env = dict(env)
        app_env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            # The X and GL libraries keep some memory to the end of the process; the other
            # sanitizer options stay as the test run sets them.
            "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS", ""),
                                                   "detect_leaks=0"])),
            "QT_QUICK_BACKEND": "software",
        })
        for key in ("UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if key in os.environ:
                app_env[key] = os.environ[key]
        argv = [self.driver, "--scene", self.scene, "--screen", self.screen,
                "--dpi", str(self.dpi)]
        if self.hold:
            argv.append("--hold")
        argv += self.extra
        self.app_process = self._start(argv, app_env, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE)
        first = _wait_line(self.app_process.stdout, 240, "the app's first screen")
        expected = "started" if self.hold else "ready"
        if first != f"{expected} {self.scene}":
            raise BusError(f"the driver said: {first}")
        self._connect_reader()

    def _wait_for_bus(self):
        """The accessibility bus answers on the session bus."""
        end = time.monotonic() + 120
        while time.monotonic() < end:
            probe = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=self.env,
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            if probe.returncode == 0 and b"unix:" in probe.stdout:
                return
            time.sleep(0.1)
        raise BusError("the accessibility bus did not start")

    def _connect_reader(self):
        # libatspi finds the buses through the environment at its first use.
        os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        self.Atspi = Atspi
        self.GLib = GLib
        Atspi.init()
        # As a screen reader: listening makes libatspi keep what it learns, and mend it only
        # from the app's events.
        self.listener = Atspi.EventListener.new(self._heard)
        for kind in ("object:state-changed", "object:children-changed",
                     "object:property-change", "object:bounds-changed", "window:",
                     "focus:"):
            self.listener.register(kind)
        self.app = self._find_app()
        # Learn the whole tree now, as a reader does when the app appears.
        self.walk()

    def _heard(self, event):
        try:
            source = event.source.get_name() if event.source is not None else ""
        except Exception:  # an object already gone
            source = ""
        self.events.append((event.type, source, event.detail1))

    def _find_app(self):
        end = time.monotonic() + 120
        while time.monotonic() < end:
            desktop = self.Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_process_id() == self.app_process.pid:
                    return app
            self.pump(0.1)
        raise BusError("the app did not appear on the accessibility bus")

    # -- driving ------------------------------------------------------------------------------

    def pump(self, seconds):
        """Lets the reader take in the app's events for that long."""
        context = self.GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if not context.iteration(False):
                time.sleep(0.01)

    def command(self, word, reply):
        self.app_process.stdin.write(word.encode() + b"\n")
        self.app_process.stdin.flush()
        end = time.monotonic() + 240
        while True:
            ready, _, _ = select.select([self.app_process.stdout], [], [], 0.05)
            if ready:
                line = _wait_line(self.app_process.stdout, 60, reply)
                if line != reply:
                    raise BusError(f"the driver said: {line}")
                break
            if time.monotonic() > end:
                raise BusError(f"timed out waiting for {reply}")
            self.pump(0.05)
        self._take_in()

    def _take_in(self):
        """Takes in every event the app sent before now: a call to the app comes back after
        all it sent before it (the bus keeps the order of one sender's messages), and the
        reader then handles what is queued until nothing is left."""
        for i in range(self.app.get_child_count()):
            child = self.app.get_child_at_index(i)
            component = child.get_component_iface() if child is not None else None
            if component is not None:
                component.get_extents(self.Atspi.CoordType.SCREEN)
                break
        context = self.GLib.MainContext.default()
        while context.iteration(False):
            pass

    def sync(self):
        """Waits until the app has handled what it was given (the driver lets its queued work
        and animations end, then answers) and the reader has heard every event it sent."""
        self.command("sync", "ready sync")

    def wait_until(self, condition, what, timeout=120):
        """Syncs with the app until condition() holds; the limit only catches a hang."""
        end = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > end:
                raise BusError(f"timed out waiting until {what}")
            self.sync()

    def go(self):
        """Takes the held scene's steps while the reader listens."""
        self.command("go", f"ready {self.scene}")

    def back(self):
        self.command("back", "ready back")

    # -- reading ------------------------------------------------------------------------------

    def walk(self, root=None):
        """Every object under root (the app), depth first, as Node objects."""
        nodes = []

        def visit(accessible, parent):
            node = Node(self, accessible, parent)
            nodes.append(node)
            for i in range(accessible.get_child_count()):
                child = accessible.get_child_at_index(i)
                if child is not None:
                    visit(child, node)

        visit(root or self.app, None)
        return nodes

    # -- tearing down ---------------------------------------------------------------------

    def close(self):
        if self.app_process and self.app_process.poll() is None:
            try:
                self.app_process.stdin.write(b"quit\n")
                self.app_process.stdin.close()
                self.app_process.wait(timeout=10)
            except (OSError, subprocess.TimeoutExpired):
                pass
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                    process.wait(timeout=5)
                except (ProcessLookupError, subprocess.TimeoutExpired):
                    try:
                        os.killpg(process.pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
        shutil.rmtree(self.home, ignore_errors=True)


class Node:
    """One object of the tree, as the reader knows it."""

    def __init__(self, session, accessible, parent):
        Atspi = session.Atspi
        self.parent = parent
        self.accessible = accessible
        self.role = accessible.get_role_name()
        self.name = accessible.get_name() or ""
        self.description = accessible.get_description() or ""
        states = accessible.get_state_set()
        self.states = {s.value_nick for s in states.get_states()}
        self.extents = None
        component = accessible.get_component_iface() if hasattr(
            accessible, "get_component_iface") else None
        if component is not None:
            box = component.get_extents(Atspi.CoordType.SCREEN)
            self.extents = (box.x, box.y, box.width, box.height)
        self.value = None
        value = accessible.get_value_iface()
        if value is not None:
            self.value = (value.get_minimum_value(), value.get_current_value(),
                          value.get_maximum_value())
        action = accessible.get_action_iface()
        self.actions = []
        if action is not None:
            self.actions = [action.get_action_name(i) for i in range(action.get_n_actions())]

    @property
    def showing(self):
        return "showing" in self.states

    def ancestors(self):
        node = self.parent
        while node is not None:
            yield node
            node = node.parent

    def __repr__(self):
        return (f"{self.role} {self.name!r} {sorted(self.states)} at {self.extents}"
                f" value {self.value}")
