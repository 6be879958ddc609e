#!/usr/bin/python3
"""Plays the browser build in headless Chromium and checks that the best score survives a reload.

Serves the built page folder on 127.0.0.1, opens it with ?guide (app/web_guide.h) and clicks,
through the browser's own input, wherever the page's guide says a player would click, until a
game has ended with a stored best score. Takes a screenshot mid-turn, waits for the data folder
to reach the browser's storage, reloads the page and checks the best score read back. Chromium
runs with its background traffic switched off and every host name but 127.0.0.1 unresolvable;
every request the page makes must go to the loopback server.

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
    "--window-size=720,1280", "--remote-debugging-port=0",
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class DevTools:
    """One page of a browser, driven through the DevTools protocol."""

    def __init__(self, socket_url):
        self.socket = websocket.create_connection(socket_url, timeout=LOAD_SECONDS)
        self.next_id = 0
        self.events = []
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.call("Target.attachToTarget",
                             {"targetId": target["targetId"], "flatten": True}, session=False)
        self.session = attached["sessionId"]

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
    for line in lines:
        print(f"  page: {line}")
    return lines


def wait_first_frame(page):
    deadline = time.monotonic() + LOAD_SECONDS
    while time.monotonic() < deadline:
        for line in console_lines(page):
            if line.startswith(FIRST_FRAME):
                return float(line[len(FIRST_FRAME):].split()[0])
        page.evaluate("1")  # lets events arrive
        time.sleep(0.05)
    sys.exit("browser smoke: the page drew no frame")


def guide(page):
    return json.loads(page.evaluate("Module.UTF8ToString(Module._shellgame_guide())"))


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
        for domain in ("Page", "Runtime", "Network"):
            page.call(f"{domain}.enable")
        started = time.monotonic()
        page.call("Page.navigate", {"url": f"{base}shellgame.html?guide&seed={args.seed}"})
        first = wait_first_frame(page)
        print(f"browser smoke: first frame {first:.0f} ms after navigation"
              f" ({(time.monotonic() - started) * 1000:.0f} ms seen from here)")
        best = play_until_best(page, os.path.join(args.output_folder, "mid-turn.png"))
        wait_storage_synced(page)

        page.call("Page.reload")
        reloaded = wait_first_frame(page)
        print(f"browser smoke: first frame after reload {reloaded:.0f} ms")
        deadline = time.monotonic() + LOAD_SECONDS
        while (kept := guide(page)["best"]) < 0 and time.monotonic() < deadline:
            time.sleep(0.05)
        screenshot(page, os.path.join(args.output_folder, "after-reload.png"))
        if kept != best:
            sys.exit(f"browser smoke: best score {best} before the reload, {kept} after")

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
