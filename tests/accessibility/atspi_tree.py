"""Reads the running program through AT-SPI as a screen reader does and
checks what it finds: the Alignment page's sliders as sliders with their
values and ranges, step buttons and lists named for what they do, setting
buttons that say their setting, value changes announced, and nothing
hidden reported as showing. Run by atspi_test.sh on a bus of its own."""

import argparse
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# The alignment values and their ranges, as the page shows them.
SLIDERS = {
    "Aux In (TX) Gain": (0, 63),
    "Aux Out (RX) Gain": (0, 63),
    "Audio PA Gain": (0, 63),
    "Carrier Detect On": (0, 255),
    "Carrier Detect Off": (0, 255),
    "TX Frequency Trim": (-31, 32),
    "RX Frequency Trim": (-31, 32),
    "TX Low Power": (0, 15),
    "TX High Power": (0, 15),
    "Deviation": (0, 63),  # at each band edge
    "Balance": (-31, 32),
}
SLIDER_COUNT = 13
NAMED_ROLES = {"push button", "radio button", "slider", "combo box", "list", "list item",
               "page tab", "check box", "toggle button"}

failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text, flush=True)


def pump(seconds):
    """Lets the bus deliver for a while (events, replies)."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.05)


def wait_for(what, find, seconds=60):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = find()
        except GLib.Error:
            found = None
        if found:
            return found
        pump(0.2)
    sys.exit("atspi_tree: gave up waiting for " + what)


def has(node, state):
    return node.getState().contains(state)


def showing(node):
    return has(node, pyatspi.STATE_SHOWING)


def nodes(root):
    """Every node below root with whether an ancestor is reported hidden."""
    stack = [(root, False)]
    while stack:
        node, hidden_above = stack.pop()
        try:
            yield node, hidden_above
            hidden = hidden_above or not showing(node)
            stack.extend((child, hidden) for child in node if child is not None)
        except GLib.Error:
            continue  # gone while we looked


def find(root, role, name=None, shown=True):
    for node, hidden_above in nodes(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            if not shown or (showing(node) and not hidden_above):
                return node
    return None


def press(node):
    """Presses a control; one that opens a modal box answers only once the
    box is closed, so no answer within a few seconds is no fault here."""
    try:
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press") if "Press" in names else 0)
    except GLib.Error as error:
        if "did not receive a reply" not in str(error).lower():
            raise


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def check_tree(app, where, behind_main_window=True):
    """Nothing hidden shows; every control shown has a name of its own."""
    for node, hidden_above in nodes(app):
        role = node.getRoleName()
        if hidden_above and (has(node, pyatspi.STATE_SHOWING) or has(node, pyatspi.STATE_VISIBLE)):
            fail(f"{where}: {role} '{node.name}' reported shown under a hidden parent")
        if showing(node) and not hidden_above and role in NAMED_ROLES:
            name = node.name.strip()
            if name in ("", "-", "+"):
                fail(f"{where}: a shown {role} is named '{node.name}'")
    welcome = find(app, "push button", "Program Radio", shown=False)
    if behind_main_window and welcome is not None and showing(welcome):
        fail(f"{where}: the start-up window's 'Program Radio' is reported showing")


def check_sliders(app):
    sliders = [node for node, hidden in nodes(app)
               if node.getRoleName() == "slider" and showing(node) and not hidden]
    if len(sliders) != SLIDER_COUNT:
        fail(f"Alignment page: {len(sliders)} sliders found, {SLIDER_COUNT} expected")
    for slider in sliders:
        name = slider.name
        if name not in SLIDERS:
            fail(f"a slider is named '{name}'")
            continue
        value = slider.queryValue()
        low, high = SLIDERS[name]
        if (value.minimumValue, value.maximumValue) != (low, high):
            fail(f"slider '{name}': range {value.minimumValue}..{value.maximumValue},"
                 f" {low}..{high} expected")
        if not low <= value.currentValue <= high:
            fail(f"slider '{name}': value {value.currentValue} outside its range")
        if value.minimumIncrement != 1:
            fail(f"slider '{name}': step {value.minimumIncrement}, 1 expected")
        # The box beside it in its frame shows the same number.
        box = find(slider.parent, "text", name)
        if box is None:
            fail(f"slider '{name}': no box beside it")
        else:
            text = box.queryText().getText(0, -1)
            if text.strip() != str(int(value.currentValue)):
                fail(f"slider '{name}': value {value.currentValue}, its box shows '{text}'")
        steps = sorted(child.name for child in slider if child.getRoleName() == "push button")
        if steps != sorted([name + " down", name + " up"]):
            fail(f"slider '{name}': step buttons {steps}")


def check_announced_step(app):
    """A press on a step button moves the slider by one and says so."""
    slider = find(app, "slider", "Audio PA Gain")
    before = slider.queryValue().currentValue
    heard = []
    pyatspi.Registry.registerEventListener(heard.append, "object:property-change:accessible-value")
    up = find(slider, "push button", "Audio PA Gain up")
    press(up)
    end = time.monotonic() + 10
    while time.monotonic() < end and not any(e.source.name == "Audio PA Gain" for e in heard):
        pump(0.2)
    pyatspi.Registry.deregisterEventListener(heard.append, "object:property-change:accessible-value")
    if not any(e.source.name == "Audio PA Gain" for e in heard):
        fail("a step of 'Audio PA Gain' was not announced")
    after = wait_for("the step to land",
                     lambda: slider.queryValue().currentValue != before and
                     slider.queryValue().currentValue)
    if after != before + 1:
        fail(f"'Audio PA Gain up' moved the value from {before} to {after}")


def check_lists(app):
    combo = find(app, "combo box")
    if combo is None:
        fail("Alignment page: no channel list")
    elif combo.name != "Operating Frequency":
        fail(f"the alignment channel list is named '{combo.name}'")


def check_settings(app):
    for node, hidden in nodes(app):
        if node.getRoleName() == "radio button" and showing(node) and not hidden:
            if ": " not in node.name:
                fail(f"setting button '{node.name}' does not say its setting")
    if find(app, "radio button", "Microphone Mute: Mute") is None:
        fail("no setting button 'Microphone Mute: Mute'")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program-pid", type=int, required=True)
    pid = parser.parse_args().program_pid
    # Short calls: a press that opens a modal box answers only when it closes.
    Atspi.set_timeout(3000, 30000)

    app = wait_for("the program on the accessibility bus", lambda: application(pid))
    start = wait_for("'Program Radio'", lambda: find(app, "push button", "Program Radio"))
    wait_for("'Program Radio' enabled", lambda: has(start, pyatspi.STATE_ENABLED))
    check_tree(app, "start-up window", behind_main_window=False)
    press(start)
    read = wait_for("the main window", lambda: find(app, "push button", "Read Radio"))
    wait_for("the radio read", lambda: has(read, pyatspi.STATE_ENABLED))
    check_tree(app, "Frequency page")

    press(wait_for("the Settings tab", lambda: find(app, "page tab", "Settings")))
    wait_for("the Settings page", lambda: find(app, "radio button"))
    check_settings(app)
    check_tree(app, "Settings page")

    press(wait_for("the Alignment tab", lambda: find(app, "page tab", "Alignment")))
    press(wait_for("the alignment warning", lambda: find(app, "push button", "OK")))
    wait_for("the Alignment page", lambda: find(app, "slider"))
    wait_for("the windows unlocked", lambda: has(read, pyatspi.STATE_ENABLED))
    check_sliders(app)
    check_lists(app)
    check_tree(app, "Alignment page")
    check_announced_step(app)

    if failures:
        print(f"atspi_tree: {len(failures)} faults")
        return 1
    print("atspi_tree: sliders, names and shown states as a screen reader needs them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
