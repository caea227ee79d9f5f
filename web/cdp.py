"""A headless Chromium driven over its DevTools protocol, through a pipe
(--remote-debugging-pipe): no port, no WebSocket library, nothing from npm.

    with Browser(profile_dir) as browser:
        page = browser.open_page()
        page.navigate(url)
        page.evaluate("1 + 1")
"""
import base64
import json
import os
import queue
import shutil
import subprocess
import threading
import time

CHROMIUM_NAMES = ("chromium", "chromium-browser", "google-chrome")


def find_chromium():
    for name in CHROMIUM_NAMES:
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no Chromium found (scripts/install-deps --web installs it)")


class ProtocolError(RuntimeError):
    pass


class Browser:
    """One Chromium process with a profile of its own (its IndexedDB lasts
    across reloads for as long as the profile folder does)."""

    def __init__(self, profile_dir, extra_args=(), log=None):
        self.profile_dir = profile_dir
        self._log = log or subprocess.DEVNULL  # Chromium's own messages
        self.extra_args = list(extra_args)
        self._next_id = 0
        self._pending = {}
        self._events = {}
        self._lock = threading.Lock()
        self.process = None

    def __enter__(self):
        to_chrome_r, to_chrome_w = os.pipe()
        from_chrome_r, from_chrome_w = os.pipe()

        # In the child, before the descriptors not kept are closed: Chromium
        # reads commands on descriptor 3 and writes answers on 4.
        def wire_pipes():
            os.dup2(to_chrome_r, 3)
            os.dup2(from_chrome_w, 4)

        args = [find_chromium(), "--headless", "--remote-debugging-pipe", "--no-first-run",
                "--no-default-browser-check", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows",
                f"--user-data-dir={self.profile_dir}"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses its sandbox to root
        self.process = subprocess.Popen(args + self.extra_args, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self._log,
                                        preexec_fn=wire_pipes, pass_fds=(3, 4))
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self._out = os.fdopen(to_chrome_w, "wb", buffering=0)
        self._in = os.fdopen(from_chrome_r, "rb", buffering=0)
        threading.Thread(target=self._read, daemon=True).start()
        return self

    def __exit__(self, *exc):
        try:
            self.call("Browser.close", timeout=10)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def _read(self):
        buffer = b""
        while True:
            chunk = self._in.read(65536)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                self._dispatch(json.loads(message))
        with self._lock:
            for waiter in self._pending.values():
                waiter.put({"error": {"message": "the browser closed"}})

    def _dispatch(self, message):
        if "id" in message:
            with self._lock:
                waiter = self._pending.pop(message["id"], None)
            if waiter:
                waiter.put(message)
            return
        handlers = self._events.get((message.get("sessionId"), message["method"]), [])
        for handler in list(handlers):
            handler(message.get("params", {}))

    def on(self, session, method, handler):
        self._events.setdefault((session, method), []).append(handler)

    def call(self, method, params=None, session=None, timeout=60):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
            waiter = queue.Queue()
            self._pending[ident] = waiter
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._out.write(json.dumps(message).encode() + b"\0")
        try:
            reply = waiter.get(timeout=timeout)
        except queue.Empty:
            raise ProtocolError(f"{method}: no answer within {timeout} s")
        if "error" in reply:
            raise ProtocolError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def open_page(self):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, session)


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self.console = []
        self._loaded = threading.Event()
        browser.on(session, "Runtime.consoleAPICalled", self._on_console)
        browser.on(session, "Runtime.exceptionThrown", self._on_exception)
        browser.on(session, "Page.loadEventFired", lambda _: self._loaded.set())
        self.call("Page.enable")
        self.call("Runtime.enable")

    def _on_console(self, params):
        text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
        self.console.append(f"{params.get('type')}: {text}")

    def _on_exception(self, params):
        details = params.get("exceptionDetails", {})
        self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    def call(self, method, params=None, timeout=60):
        return self.browser.call(method, params, session=self.session, timeout=timeout)

    def set_viewport(self, width, height, scale=1.0, mobile=False):
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": mobile, "maxTouchPoints": 5})

    def navigate(self, url, timeout=60):
        self._loaded.clear()
        self.call("Page.navigate", {"url": url})
        if not self._loaded.wait(timeout):
            raise ProtocolError(f"{url} did not load within {timeout} s")

    def reload(self, timeout=60):
        self._loaded.clear()
        self.call("Page.reload", {"ignoreCache": True})
        if not self._loaded.wait(timeout):
            raise ProtocolError(f"the reload did not finish within {timeout} s")

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            raise ProtocolError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, poll=0.1):
        """Polls a page expression until it is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(poll)
        raise ProtocolError(f"waited {timeout} s for {expression}")

    def screenshot(self, path=None):
        """The page as a PNG (base64), also written to `path` when given."""
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        if path:
            with open(path, "wb") as f:
                f.write(base64.b64decode(data))
        return data
