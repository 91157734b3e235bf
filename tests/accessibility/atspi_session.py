"""What the accessibility checks share: finding the application on the AT-SPI bus, walking its
tree, waiting (bounded) for a condition, pressing nodes through their actions, typing and keys
through the X server, and recording the events the application emits."""
import os
import subprocess
import sys
import time
import traceback

import pyatspi
from gi.repository import GLib

APP_NAME = "Quillora"


class CheckFailed(Exception):
    pass


def pump():
    """Delivers the bus events queued so far to the registered listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition, timeout=20.0, interval=0.1):
    """Polls `condition` until it gives a true value, which it returns; fails after `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = condition()
        except Exception:  # nodes die and appear while a page changes
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed(f"timed out waiting for {what}")
        app_alive()
        time.sleep(interval)


def app_alive():
    pid = os.environ.get("QUILLORA_APP_PID")
    if pid and not os.path.exists(f"/proc/{pid}"):
        raise CheckFailed("the application is gone (crashed?)")
    if pid:
        with open(f"/proc/{pid}/stat") as stat:
            if stat.read().split(")")[-1].split()[0] == "Z":
                raise CheckFailed("the application is gone (crashed?)")


_application = None


def application():
    """The application's node on the bus, once it shows a window (an empty tree never does)."""
    global _application

    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == APP_NAME and app.childCount > 0:
                return app
        return None
    _application = wait_for("the application's window on the accessibility bus", find, timeout=60)
    return _application


def settled(app):
    """Waits until the start-up work is over: no busy indicator on screen (the first
    synchronisation attempt ends, the profile is stored, and the first page is final)."""
    wait_for("the first page", lambda: any(True for _ in walk(app)), timeout=60)
    def idle():
        busy = [n for n in walk(app) if role(n) in ("progress bar", "animation")
                and n.name in ("Chargement", "Loading", "")]
        syncing = [n for n in find_all(app, "push button", name="Synchroniser")
                   + find_all(app, "push button", name="Sync")
                   if "ynchronisation…" in (n.description or "") or "Syncing" in (n.description or "")]
        return not busy and not syncing
    wait_for("the end of the start-up work", idle, timeout=60)


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def role(node):
    return node.getRoleName()


def walk(node, showing_only=True, depth=0):
    """Every node under `node` (depth first), only those on screen unless told otherwise."""
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is None:
            continue
        try:
            st = states(child)
        except Exception:
            continue
        if showing_only and "showing" not in st:
            continue
        yield child
        yield from walk(child, showing_only, depth + 1)


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, -1)
    except Exception:
        return ""


def find_all(root, role_name=None, name=None, contains=None, showing_only=True):
    found = []
    for node in walk(root, showing_only):
        try:
            if role_name and role(node) != role_name:
                continue
            if name is not None and node.name != name:
                continue
            if contains is not None and contains not in (node.name or "") and contains not in text_of(node):
                continue
        except Exception:
            continue
        found.append(node)
    return found


def find(root, role_name=None, name=None, contains=None, timeout=20.0, showing_only=True):
    what = f"[{role_name}] {name if name is not None else contains!r}"
    return wait_for(what, lambda: (find_all(root, role_name, name, contains, showing_only) or [None])[0],
                    timeout)


def focused(root):
    """The node with the keyboard focus (the deepest one: a focus scope reports it too)."""
    found = None
    for node in walk(root):
        try:
            if "focused" in states(node):
                found = node
        except Exception:
            continue
    return found


def action_names(node):
    try:
        actions = node.queryAction()
        return [actions.getName(i) for i in range(actions.nActions)]
    except Exception:
        return []


def do_action(node, *names):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in names:
            actions.doAction(i)
            return
    raise CheckFailed(f"{describe(node)} has none of the actions {names}: {action_names(node)}")


def press(node):
    do_action(node, "Press", "press", "Toggle", "toggle", "click")


def grab_focus(node):
    do_action(node, "SetFocus", "setFocus")


def describe(node):
    try:
        desc = f" desc={node.description!r}" if node.description else ""
        return f"[{role(node)}] {node.name!r}{desc} {{{','.join(sorted(states(node)))}}}"
    except Exception as error:
        return f"<dead node: {error}>"


def dump(root, out=sys.stdout, showing_only=True):
    def line(node, depth):
        extra = ""
        text = text_of(node)
        if text and text != node.name:
            extra = f" text={text!r}"
        keep = sorted(states(node) & {"focusable", "focused", "enabled", "checked", "checkable",
                                      "selected", "editable", "modal", "expanded", "expandable",
                                      "invalid-entry", "pressed", "selectable"})
        desc = f" desc={node.description!r}" if node.description else ""
        return "  " * depth + f"[{role(node)}] {node.name!r}{desc} {{{','.join(keep)}}}{extra}"

    def rec(node, depth):
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                continue
            try:
                if showing_only and "showing" not in states(child):
                    continue
                print(line(child, depth), file=out)
            except Exception:
                continue
            rec(child, depth + 1)
    rec(root, 0)


class Events:
    """Records the application's events of the given types, e.g. "object:state-changed:focused"."""

    def __init__(self, *types):
        self.seen = []
        for event_type in types:
            pyatspi.Registry.registerEventListener(self._on_event, event_type)

    def _on_event(self, event):
        try:
            self.seen.append((event.type, event.detail1, event.source.name, role(event.source),
                              event.source.description))
        except Exception:
            pass

    def clear(self):
        pump()
        self.seen.clear()

    def wait(self, what, predicate, timeout=20.0):
        return wait_for(what, lambda: next((e for e in self.seen if predicate(e)), None), timeout)


# Keyboard and text go through the X server, as a keyboard would.
def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=20)


def key(*names):
    for name in names:
        xdotool("key", "--clearmodifiers", name)
        time.sleep(0.05)  # pacing between synthetic key strokes, not a wait for a result


def type_text(text):
    xdotool("type", "--delay", "20", text)


def focus_window():
    """Gives the application's window the X input focus (there is no window manager under Xvfb)."""
    out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "."],
                         capture_output=True, text=True, timeout=20).stdout.split()
    if not out:
        raise CheckFailed("no application window on the X server")
    xdotool("windowfocus", "--sync", out[-1])
    xdotool("mousemove", "--window", out[-1], "5", "5")


def main(check):
    try:
        check()
    except CheckFailed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        traceback.print_exc(limit=-3)
        if _application is not None:
            try:
                print("---- accessibility tree at the failure", file=sys.stderr)
                dump(_application, out=sys.stderr)
            except Exception:
                pass
        sys.exit(1)
    print("passed")
