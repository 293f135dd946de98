"""The platform services on the live game, against a local HTTP server this driver starts on an
ephemeral port: a newer build prompts at start and its button opens the content's release page;
no server, a server that never answers, an error and a broken document all leave the defaults (or
the saved good values) and the game plays on; a shared new cat lands on the clipboard and pays
once; the leaderboard opens from the settings panel; the event log lists what happened."""

import http.server
import json
import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gamerun import run_game, run_problems, tail  # noqa: E402

BUNDLE = 2019050901
DOCS = {
    "/newer.json": (200, {"update_version": BUNDLE + 1, "update_skip": False, "notification_time": 43200,
                          "messages": [{"id": "hello-1", "text": "Welcome to the track!"}]}),
    "/same.json": (200, {"update_version": BUNDLE, "notification_time": 43200}),
    "/typed.json": (200, {"update_version": str(BUNDLE + 1), "notification_time": -5}),
    "/error.json": (500, {}),
}


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/silent.json":
            time.sleep(30)
            return
        if self.path == "/broken.json":
            body = b"{\"update_version\": "
            status = 200
        else:
            status, doc = DOCS.get(self.path, (404, {}))
            body = json.dumps(doc).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def start_server():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def services(state):
    return state.get("services", {})


def check_update_prompt(game, base, work, problems):
    data = os.path.join(work, "prompt")
    run = run_game(game, data, ["wait 3", "state", "tap button:AcceptMessage", "frames 3", "state", "quit"],
                   args=["--set", "remote=" + base + "/newer.json"], work=data)
    problems += ["prompt: " + p for p in run_problems(run)]
    if len(run.states) != 2:
        problems.append("prompt: no states\n" + tail(run.log))
        return
    before, after = run.states
    if not before.get("force_message"):
        problems.append("prompt: a newer build shows no update prompt")
    if services(before).get("remote", {}).get("notification_time") != 43200:
        problems.append("prompt: the remote notification delay was not taken")
    if "would open https://morvane.com/tidepool/download" not in run.log:
        problems.append("prompt: the button did not open the release page\n" + tail(run.log))
    if after.get("force_message"):
        problems.append("prompt: the prompt stayed after its button")
    labels = [e.get("params", {}).get("name") for e in services(after).get("events", [])]
    if "accept_update_message" not in labels:
        problems.append("prompt: the event log lacks accept_update_message: %s" % labels)
    with open(os.path.join(data, "events.log")) as f:
        if not any("accept_update_message" in line for line in f):
            problems.append("prompt: events.log lacks the button")
    # The message of the document is shown once: not again at the next start.
    if before.get("notice") != "Welcome to the track!":
        problems.append("prompt: the push message is not shown (%r)" % before.get("notice"))
    again = run_game(game, data, ["wait 3", "state", "quit"], args=["--set", "remote=" + base + "/newer.json"], work=data)
    problems += ["prompt again: " + p for p in run_problems(again)]
    if again.states and again.states[0].get("notice") == "Welcome to the track!":
        problems.append("prompt: a push message was shown twice")
    if again.states and not again.states[0].get("force_message"):
        problems.append("prompt: accepting stored the version; the prompt must come back until updated")


def check_bad_sources(game, base, work, problems):
    # Each run first gets a good document, then the bad source: the saved values must serve.
    for name, source in [("no-server", "http://127.0.0.1:9/none.json"), ("silent", base + "/silent.json"),
                         ("error", base + "/error.json"), ("broken", base + "/broken.json"),
                         ("typed", base + "/typed.json"), ("missing-file", os.path.join(work, "none.json"))]:
        data = os.path.join(work, name)
        first = run_game(game, data, ["wait 2", "quit"], args=["--set", "remote=" + base + "/same.json"], work=data)
        problems += ["%s first: %s" % (name, p) for p in run_problems(first)]
        t0 = time.monotonic()
        run = run_game(game, data, ["wait 2", "tap button:OpenSettings", "frames 3", "tap button:CloseHud",
                                    "frames 3", "state", "quit"], args=["--set", "remote=" + source], work=data)
        problems += ["%s: %s" % (name, p) for p in run_problems(run)]
        if not run.states:
            problems.append("%s: no state\n%s" % (name, tail(run.log)))
            continue
        s = services(run.states[0])
        if run.states[0].get("force_message"):
            problems.append("%s: an update prompt without a newer build" % name)
        if s.get("remote", {}).get("notification_time") != 43200:
            problems.append("%s: the saved good values did not serve: %s" % (name, s.get("remote")))
        if name == "silent" and time.monotonic() - t0 > 60:
            problems.append("silent: a server that never answers held the game")


def check_share_and_leaderboard(game, work, problems):
    data = os.path.join(work, "share")
    script = ["wait 2", "key B", "frames 2", "key B", "frames 2", "wait 0.4", "key U", "wait 0.4",
              "drag cell:0,0 cell:1,1 0.3", "wait 2", "state", "tap button:ShareSocial", "wait 1", "state",
              "tap button:OpenSettings", "frames 3", "tap button:ShowLeaderBoard", "frames 5", "state", "quit"]
    run = run_game(game, data, script, args=["--set", "remote=" + os.path.join(work, "none.json")], work=data)
    problems += ["share: " + p for p in run_problems(run)]
    if len(run.states) != 3:
        problems.append("share: no states\n" + tail(run.log))
        return
    unlock, shared, board = run.states
    if unlock.get("dialog") != "UnlockManager":
        problems.append("share: the new cat's dialog did not open (%s)" % unlock.get("dialog"))
        return
    clip = services(shared).get("clipboard", "")
    if "market://details?id=com.morvane.tidepool" not in clip:
        problems.append("share: the clipboard holds %r" % clip)
    if shared["player"]["coins"]["mantissa"] <= unlock["player"]["coins"]["mantissa"] and \
            shared["player"]["coins"]["unit"] <= unlock["player"]["coins"]["unit"]:
        problems.append("share: no reward paid")
    if shared.get("dialog") == "UnlockManager":
        problems.append("share: the dialog stayed open")
    events = [e.get("event") for e in services(shared).get("events", [])]
    if "share_fb" not in events:
        problems.append("share: share_fb not logged: %s" % events)
    if board.get("dialog") != "UILeaderboardManager":
        problems.append("leaderboard: the screen did not open (%s)" % board.get("dialog"))
    if not services(board).get("games", {}).get("leaderboard"):
        problems.append("leaderboard: no level submitted")


def main():
    game = sys.argv[1]
    server = start_server()
    base = "http://127.0.0.1:%d" % server.server_address[1]
    problems = []
    with tempfile.TemporaryDirectory(prefix="tidepool-services-") as work:
        check_update_prompt(game, base, work, problems)
        check_bad_sources(game, base, work, problems)
        check_share_and_leaderboard(game, work, problems)
    server.shutdown()
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
