#!/usr/bin/python3
"""Plays the browser build in headless Chromium and checks that the best score survives a reload.

Serves the built page folder on 127.0.0.1, opens it with ?guide (app/web_guide.h) and clicks,
through the browser's own input, wherever the page's guide says a player would click, until a
game has ended with a stored best score. Takes a screenshot mid-turn, waits for the data folder
to reach the browser's storage, reloads the page and checks the best score read back.

On the way it checks the browser's side of the platform: the page is given settings (?settings=)
that point analytics and the reachability check at the same loopback server, which must receive
a visit posted as JSON and a reachability request, through the engine's fetch backend; sound
waits, without an error, for the first key (first load) or click (after the reload) and then
runs; and the settings' rate button opens the store page in a new tab (its host is the loopback
server too). Chromium runs with its background traffic switched off, the autoplay rule of a
desktop browser and every host name but 127.0.0.1 unresolvable; every request the page makes
must go to the loopback server.

usage: browser_smoke.py PAGE_FOLDER OUTPUT_FOLDER [--seed S]
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import websocket

PLAY_SECONDS = 240  # a game at the guide's odds ends in well under a minute
LOAD_SECONDS = 60
FIRST_FRAME = "shellgame: first frame drawn at "

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--metrics-recording-only", "--disable-breakpad", "--disable-domain-reliability",
    "--disable-client-side-phishing-detection", "--disable-default-apps", "--disable-extensions",
    "--no-pings", "--disable-features=Translate,OptimizationHints,MediaRouter,AutofillServerCommunication",
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
    "--autoplay-policy=document-user-activation-required",
    "--window-size=720,1280", "--remote-debugging-port=0",
]


SETTINGS = "/smoke-settings.json"   # the page's settings overlay, made by the server
ANALYTICS = "/collect"              # the analytics root the overlay names
REACHABILITY = "/reachability"      # answers 204 with no body, as the check expects


class PageHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the page's files, the settings overlay, the reachability check and the analytics
    posts; every request besides the page's files is kept in `server.received`."""

    def log_message(self, *args):
        pass

    def keep(self, body=b""):
        with self.server.lock:
            self.server.received.append((self.command, self.path, body))

    def answer(self, status, body=b"", kind="application/json"):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path == SETTINGS:
            base = f"http://127.0.0.1:{self.server.server_address[1]}"
            overlay = {
                "URL": base + ANALYTICS,
                "reachability": {"checkUrl": base + REACHABILITY, "expectedStatus": 204,
                                 "expectedBody": ""},
                # The store request fails, so the review falls back to the store's page.
                "review": {"googlePlayHost": f"127.0.0.1:{self.server.server_address[1]}",
                           "failRequest": True},
            }
            self.answer(200, json.dumps(overlay).encode())
        elif self.path == REACHABILITY:
            self.keep()
            self.answer(204)
        else:
            super().do_GET()

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        self.keep(self.rfile.read(length))
        self.answer(200, b"{}")


def serve(folder):
    handler = functools.partial(PageHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.lock = threading.Lock()
    server.received = []
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class DevTools:
    """One page of a browser, driven through the DevTools protocol."""

    def __init__(self, socket_url):
        self.socket = websocket.create_connection(socket_url, timeout=LOAD_SECONDS)
        self.next_id = 0
        self.events = []
        self.errors = []  # console.error lines, kept by console_lines
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.call("Target.attachToTarget",
                             {"targetId": target["targetId"], "flatten": True}, session=False)
        self.session = attached["sessionId"]
        self.target_id = target["targetId"]

    def call(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = self.session
        self.socket.send(json.dumps(message))
        while True:
            answer = json.loads(self.socket.recv())
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self.events.append(answer)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def has_event(self, method):
        return any(e.get("method") == method for e in self.events)

    def take_events(self, method):
        taken = [e["params"] for e in self.events if e.get("method") == method]
        self.events = [e for e in self.events if e.get("method") != method]
        return taken


def start_chromium(profile):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        sys.exit("browser smoke: no chromium on PATH")
    process = subprocess.Popen([chromium, f"--user-data-dir={profile}", *CHROMIUM_FLAGS],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.monotonic() + LOAD_SECONDS
    while not os.path.exists(port_file) or len(open(port_file).read().split()) < 2:
        if time.monotonic() > deadline or process.poll() is not None:
            sys.exit("browser smoke: chromium did not start")
        time.sleep(0.1)
    port, path = open(port_file).read().split()[:2]
    return process, f"ws://127.0.0.1:{port}{path}"


def console_lines(page):
    lines = []
    for event in page.take_events("Runtime.consoleAPICalled"):
        lines.append(" ".join(str(arg.get("value", "")) for arg in event["args"]))
        # The program's log goes to the console's error stream, each line led by its level.
        if lines[-1].startswith("error"):
            page.errors.append(lines[-1])
    for line in lines:
        print(f"  page: {line}")
    return lines


def wait_first_frame(page):
    deadline = time.monotonic() + LOAD_SECONDS
    while time.monotonic() < deadline:
        for line in console_lines(page):
            if line.startswith(FIRST_FRAME):
                return float(line[len(FIRST_FRAME):].split()[0])
        try:
            page.evaluate("1")  # lets events arrive
        except RuntimeError as error:
            # A reload under way may drop the question; the next one goes to the new page.
            if "navigated or closed" not in str(error):
                raise
        time.sleep(0.05)
    sys.exit("browser smoke: the page drew no frame")


def guide(page):
    return json.loads(page.evaluate("Module.UTF8ToString(Module._shellgame_guide())"))


def locate(page, name):
    """Where the object called `name` is, as canvas fractions; None while there is none."""
    at = json.loads(page.evaluate(
        f"Module.ccall('shellgame_locate', 'string', ['string'], [{json.dumps(name)}])"))["at"]
    return at if at[0] >= 0 else None


def wait_for(what, test, seconds=LOAD_SECONDS, page=None):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if page:
            console_lines(page)
        if (found := test()):
            return found
        time.sleep(0.05)
    sys.exit(f"browser smoke: {what}")


def audio_state(page):
    """The state of SDL's Web Audio context: "suspended" until a gesture, then "running"."""
    return page.evaluate("Module.SDL2 && Module.SDL2.audioContext ?"
                         " Module.SDL2.audioContext.state : 'none'")


def errors(page):
    """The page's errors so far: uncaught exceptions, the program's error lines and the
    browser's own error-level log entries."""
    console_lines(page)
    found = page.errors
    found += [e["exceptionDetails"].get("text", "") for e in page.take_events("Runtime.exceptionThrown")]
    found += [f'{e["entry"]["text"]} ({e["entry"].get("url", "")})'
              for e in page.take_events("Log.entryAdded") if e["entry"]["level"] == "error"]
    page.errors = []
    return found


def press_key(page):
    """An X pressed and let go: a key the game does not use, and not a modifier (a modifier
    alone is no gesture to a browser)."""
    key = {"key": "x", "code": "KeyX", "windowsVirtualKeyCode": 88}
    page.call("Input.dispatchKeyEvent", {"type": "keyDown", "text": "x", **key})
    page.call("Input.dispatchKeyEvent", {"type": "keyUp", **key})


def check_sound_waits_for(page, gesture, name):
    if (state := audio_state(page)) != "suspended":
        sys.exit(f"browser smoke: sound is {state} before the first {name}; suspended expected")
    if (found := errors(page)):
        sys.exit(f"browser smoke: errors before the first {name}: {found}")
    gesture()
    wait_for(f"sound did not start on the first {name}", lambda: audio_state(page) == "running")
    print(f"browser smoke: sound started on the first {name}, no error before")


def click(page, fraction):
    box = page.evaluate("(() => { const r = Module.canvas.getBoundingClientRect();"
                        " return [r.left, r.top, r.width, r.height]; })()")
    x, y = box[0] + fraction[0] * box[2], box[1] + fraction[1] * box[3]
    page.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
    for kind in ("mousePressed", "mouseReleased"):
        page.call("Input.dispatchMouseEvent",
                  {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})


def screenshot(page, path):
    data = page.call("Page.captureScreenshot", {"format": "png"})["data"]
    with open(path, "wb") as out:
        out.write(base64.b64decode(data))
    print(f"browser smoke: screenshot {path}")


def check_platform_requests(server):
    """The analytics visit and the reachability check reached the loopback server."""
    with server.lock:
        received = list(server.received)
    visits = [body for method, path, body in received
              if method == "POST" and path == ANALYTICS + "/stat/uv"]
    if not visits:
        sys.exit(f"browser smoke: no analytics visit was posted; the server had {received}")
    json.loads(visits[0])
    if not any(method == "GET" and path == REACHABILITY for method, path, _ in received):
        sys.exit(f"browser smoke: no reachability check came in; the server had {received}")
    print(f"browser smoke: the server received {len(visits)} analytics visit(s) as JSON and "
          "the reachability check")


def settled_place(page, name):
    """Where `name` is once it has stopped moving (a popup grows into place); None while it is
    not there."""
    last, still = None, 0
    while still < 10:
        at = locate(page, name)
        if at is None:
            return None
        still = still + 1 if at == last else 0
        last = at
        console_lines(page)
        time.sleep(0.05)
    return last


def check_rate_opens_a_tab(page, target_id, settings):
    """The settings' rate button opens the store page in a new tab of the browser. The settings
    button is clicked (again) until its popup shows, and the rate button until a tab opens: a
    page just loaded, or a popup still opening, may not take clicks yet."""

    def opened_tab():
        page.evaluate("1")  # lets events arrive
        console_lines(page)
        for event in page.events:
            if event.get("method") in ("Target.targetCreated", "Target.targetInfoChanged"):
                info = event["params"]["targetInfo"]
                if (info["type"] == "page" and info.get("openerId") == target_id
                        and "/store/apps/details?id=" in info["url"]):
                    return info["url"]
        return None

    deadline = time.monotonic() + LOAD_SECONDS
    url = None
    while not url and time.monotonic() < deadline:
        rate = settled_place(page, "Rate")
        click(page, rate or settings)
        give_up = time.monotonic() + 3.0
        while not (url := opened_tab()) and time.monotonic() < give_up:
            time.sleep(0.05)
    if not url:
        sys.exit("browser smoke: the rate button opened no tab with the store page")
    print(f"browser smoke: the rate button opened a new tab at {url}")


def play_until_best(page, screenshot_path):
    """Clicks where the guide says until a best score is stored; answers it."""
    clicked, shot_at = 0, None
    deadline = time.monotonic() + PLAY_SECONDS
    while time.monotonic() < deadline:
        state = guide(page)
        if state["taps"] > clicked:
            clicked = state["taps"]
            print(f"browser smoke: click {clicked} at {state['tap']}")
            click(page, state["tap"])
            if clicked == 1:
                shot_at = time.monotonic() + 1.0  # the cups are on the move then
        if shot_at and time.monotonic() >= shot_at:
            screenshot(page, screenshot_path)
            shot_at = None
        if state["best"] > 0 and not shot_at:
            print(f"browser smoke: {clicked} clicks, {state['turns']} turns, best {state['best']}")
            return state["best"]
        console_lines(page)
        time.sleep(0.05)
    screenshot(page, os.path.join(os.path.dirname(screenshot_path), "stuck.png"))
    sys.exit("browser smoke: no best score was stored in time")


def wait_storage_synced(page):
    deadline = time.monotonic() + LOAD_SECONDS
    while page.evaluate("!!Module.dataFolderSync"):
        if time.monotonic() > deadline:
            sys.exit("browser smoke: the data folder never reached the browser's storage")
        time.sleep(0.05)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_folder")
    parser.add_argument("output_folder")
    parser.add_argument("--seed", default="5")
    args = parser.parse_args()
    os.makedirs(args.output_folder, exist_ok=True)

    server = serve(args.page_folder)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="shellgame-chromium-")
    process, socket_url = start_chromium(profile)
    try:
        page = DevTools(socket_url)
        for domain in ("Page", "Runtime", "Network", "Log"):
            page.call(f"{domain}.enable")
        page.call("Target.setDiscoverTargets", {"discover": True}, session=False)
        started = time.monotonic()
        page.call("Page.navigate", {"url": f"{base}shellgame.html?guide&seed={args.seed}"
                                           f"&settings={SETTINGS[1:]}"})
        first = wait_first_frame(page)
        print(f"browser smoke: first frame {first:.0f} ms after navigation"
              f" ({(time.monotonic() - started) * 1000:.0f} ms seen from here)")
        check_sound_waits_for(page, lambda: press_key(page), "key")
        best = play_until_best(page, os.path.join(args.output_folder, "mid-turn.png"))
        wait_storage_synced(page)
        check_platform_requests(server)

        page.call("Page.reload")
        reloaded = wait_first_frame(page)
        print(f"browser smoke: first frame after reload {reloaded:.0f} ms")
        deadline = time.monotonic() + LOAD_SECONDS
        while (kept := guide(page)["best"]) < 0 and time.monotonic() < deadline:
            time.sleep(0.05)
        screenshot(page, os.path.join(args.output_folder, "after-reload.png"))
        if kept != best:
            sys.exit(f"browser smoke: best score {best} before the reload, {kept} after")
        settings = wait_for("the settings button is not there", lambda: locate(page, "Settings"))
        check_sound_waits_for(page, lambda: click(page, settings), "click")
        check_rate_opens_a_tab(page, page.target_id, settings)

        requests = [e["request"]["url"] for e in page.take_events("Network.requestWillBeSent")]
        strays = [url for url in requests if not url.startswith((base, "data:", "blob:"))]
        if strays:
            sys.exit(f"browser smoke: the page reached beyond the loopback server: {strays}")
        print(f"browser smoke: passed ({len(requests)} requests, all to {base})")
    finally:
        process.terminate()
        process.wait(timeout=30)
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
