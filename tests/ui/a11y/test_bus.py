"""The app as a screen reader finds it on the accessibility bus.

Each scenario opens a screen through the scene driver, lets a listening reader learn the
whole tree, then does what a reader's user does (presses buttons through the bus) and checks
what the reader now knows: every control on the screen is showing, has a name, a place inside
the window, its state and its value; what is closed is not showing.

    test_bus.py --driver PATH --scenario NAME
Any failure, and a bus that cannot be started, fails the test.
"""

import argparse
import os
import sys
import traceback
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bus_session import BusError, BusSession  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)

# Roles a person touches or reads as a control; each needs a name when it shows.
CONTROL_ROLES = {"push button", "check box", "radio button", "text", "slider", "spin button",
                 "list item", "progress bar", "combo box", "dialog", "list", "toggle button"}


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Reader:
    """What the reader knows of the app, read anew after each step."""

    def __init__(self, session):
        self.session = session
        self.refresh()

    def refresh(self):
        self.nodes = self.session.walk()
        frames = [n for n in self.nodes if n.role == "frame" and n.showing]
        check(frames, "no window showing")
        self.frame = frames[0]
        self.window = frames[0].extents

    def showing(self, role=None, name=None, within=None):
        found = []
        for node in self.nodes:
            if not node.showing:
                continue
            if role and node.role != role:
                continue
            if name is not None and node.name != name:
                continue
            if within is not None and within.accessible not in [a.accessible
                                                                 for a in node.ancestors()]:
                continue
            found.append(node)
        return found

    def one(self, role, name, within=None):
        found = self.showing(role, name, within)
        check(found, f"no {role} {name!r} showing; showing: {self.summary()}")
        return found[-1]

    def hidden(self, role, name):
        check(not self.showing(role, name), f"{role} {name!r} is showing but should be closed")

    def behind(self, dialog, covered):
        """With a dialog up, a reader reaches nothing else: not in its walk, not by touch,
        where each of covered (nodes read before it came up) lay."""
        outside = [n for n in self.nodes if n.showing and n.role in CONTROL_ROLES
                   and n.accessible != dialog.accessible
                   and dialog.accessible not in [a.accessible for a in n.ancestors()]]
        check(not outside, f"controls outside the dialog reachable: {outside}")
        for node in covered:
            x, y, w, h = node.extents
            found = self.frame.accessible.get_accessible_at_point(
                x + w // 2, y + h // 2, self.session.Atspi.CoordType.SCREEN)
            while found is not None and found != dialog.accessible:
                check(found != node.accessible, f"a touch finds a control behind the dialog: {node}")
                found = found.get_parent()

    def summary(self):
        return ", ".join(f"{n.role} {n.name!r}" for n in self.nodes
                         if n.showing and n.role in CONTROL_ROLES)

    def placed(self, node, whole=True):
        """Showing, with a place on the screen inside the window (or partly, in a list)."""
        check(node.showing and "visible" in node.states, f"not showing: {node}")
        check(node.extents is not None, f"no place on the screen: {node}")
        x, y, w, h = node.extents
        wx, wy, ww, wh = self.window
        check(w > 0 and h > 0, f"no size: {node}")
        if whole:
            check(x >= wx - 1 and y >= wy - 1 and x + w <= wx + ww + 1 and y + h <= wy + wh + 1,
                  f"placed outside the window {self.window}: {node}")
        else:
            check(x < wx + ww and y < wy + wh and x + w > wx and y + h > wy,
                  f"showing but outside the window {self.window}: {node}")

    def touched(self, node):
        """Touch exploration: what the reader finds under a finger at the node's centre."""
        x, y, w, h = node.extents
        Atspi = self.session.Atspi
        found = self.frame.accessible.get_accessible_at_point(x + w // 2, y + h // 2,
                                                              Atspi.CoordType.SCREEN)
        chain = []
        while found is not None:
            if found == node.accessible:
                return
            chain.append(f"{found.get_role_name()} {found.get_name()!r}")
            found = found.get_parent()
        check(False, f"a touch on its centre does not find it: {node}; found instead: {chain}")

    def press(self, node, action="Press"):
        iface = node.accessible.get_action_iface()
        check(iface is not None, f"no actions: {node}")
        names = [iface.get_action_name(i) for i in range(iface.get_n_actions())]
        check(action in names, f"no {action} action ({names}): {node}")
        iface.do_action(names.index(action))
        self.session.sync()
        self.refresh()

    def every_control_sound(self):
        """Every control showing on the screen is named, placed, and tells its state."""
        for node in self.nodes:
            if not node.showing or node.role not in CONTROL_ROLES:
                continue
            if node.role == "list" and not node.name:
                continue
            # A combo box's own text field shows its entry; the box carries the name.
            if node.role == "text" and node.parent is not None and node.parent.role == "combo box":
                continue
            check(node.name.strip(), f"a control without a name: {node}")
            self.placed(node, whole=False)
            check(("enabled" in node.states) == ("sensitive" in node.states),
                  f"enabled and sensitive disagree: {node}")
            if node.role in ("slider", "spin button", "progress bar") and node.value:
                low, now, high = node.value
                if node.role != "progress bar" or "busy" not in node.states:
                    check(high > low, f"an empty value range {node.value}: {node}")
                    check(low <= now <= high, f"a value outside its range {node.value}: {node}")
            if node.role == "progress bar" and "busy" not in node.states:
                check(node.value is not None, f"a progress bar without a value: {node}")
        check(not [n for n in self.nodes if n.showing and n.role == "unknown" and n.name],
              "an object of unknown role: " + ", ".join(
                  repr(n) for n in self.nodes if n.showing and n.role == "unknown" and n.name))

    def enabled(self, node, expected):
        has = "enabled" in node.states and "sensitive" in node.states
        check(has == expected, f"{'not ' if expected else ''}greyed out expected: {node}")


# -- scenarios ---------------------------------------------------------------------------------


def home_with_menu(session):
    reader = Reader(session)
    reader.every_control_sound()
    cards = [n for n in reader.showing("push button") if n.description]
    check(cards, "no project card showing")
    card = cards[0]
    for word in ("Progress", "Time"):
        check(word in card.description, f"the card's description leaves out {word}: {card}")
    bars = [n for n in reader.nodes if n.role == "progress bar" and n.showing
            and card.accessible in [a.accessible for a in n.ancestors()]]
    check({b.name for b in bars} >= {"Progress", "Time"}, f"the card's bars: {bars}")
    for bar in bars:
        check(bar.value is not None and bar.value[2] > bar.value[0], f"a bar's value: {bar}")
    budget = [c for c in cards if "Budget" in c.description]
    check(budget, "no card tells its budget")
    # Cards scrolled out of the list's window are not showing.
    rows_within(reader, reader.one("list", "Projects"))

    reader.press(reader.one("push button", "Menu"))
    for name in ("Add project", "Settings", "About", "Close menu"):
        reader.placed(reader.one("push button", name))
    for name in ("Add project", "Settings", "About"):
        reader.touched(reader.one("push button", name))
    reader.every_control_sound()
    reader.press(reader.one("push button", "Close menu"))
    reader.hidden("push button", "Settings")


def project_delete(session):
    reader = Reader(session)
    reader.every_control_sound()
    reader.hidden("push button", "Cancel")
    covered = [reader.one("push button", name) for name in ("Edit", "Complete", "Back")]
    reader.press(reader.one("push button", "Delete"))
    dialog = reader.one("dialog", None)
    check("delete" in dialog.name.lower(), f"the confirmation is not named: {dialog}")
    reader.behind(dialog, covered)
    reader.placed(dialog)
    for name in ("Cancel", "Delete"):
        button = reader.one("push button", name, within=dialog)
        reader.placed(button)
        reader.touched(button)
    reader.every_control_sound()
    reader.press(reader.one("push button", "Cancel", within=dialog))
    reader.hidden("push button", "Cancel")
    # Closed, the screen is within reach again.
    for node in covered:
        reader.touched(reader.one("push button", node.name))

    reader.press(reader.one("push button", "Complete"))
    dialog = reader.one("dialog", None)
    reader.placed(reader.one("push button", "Cancel", within=dialog))
    reader.behind(dialog, covered)
    reader.every_control_sound()


def task_panels(session):
    reader = Reader(session)
    reader.every_control_sound()
    # Nothing changed yet: both save buttons are greyed out and say so.
    reader.enabled(reader.one("push button", "Save progress"), False)
    reader.enabled(reader.one("push button", "Save expenses"), False)
    reader.placed(reader.one("slider", "Progress"))
    # A step of the slider by the reader is the person's: the save button comes alive, and
    # the reader hears so; its press saves and greys it out again.
    slider = reader.one("slider", "Progress")
    reader.press(slider, "Increase")
    moved = reader.one("slider", "Progress")
    check(moved.value[1] == slider.value[1] + 1, f"the slider did not step: {moved}")
    save = reader.one("push button", "Save progress")
    reader.enabled(save, True)
    check(("object:state-changed:enabled", "Save progress", 1) in session.events,
          "the reader was not told that Save progress came alive")
    reader.press(save)
    reader.enabled(reader.one("push button", "Save progress"), False)
    check(reader.one("slider", "Progress").value[1] == moved.value[1], "the saved value moved")

    panels = [
        ("Edit", ["Task name", "Save", "Cancel"], "Cancel"),
        ("Complete", ["Cancel"], "Cancel"),
        ("Delete", ["Cancel"], "Cancel"),
        ("Step calculator", ["Current step", "Total steps", "Close"], "Close"),
        ("Add note", ["Note", "Add a photo", "Save", "Cancel"], "Cancel"),
    ]
    for opener, controls, closer in panels:
        reader.press(reader.one("push button", opener))
        for name in controls:
            found = [n for n in reader.showing(name=name) if n.role in CONTROL_ROLES]
            check(found, f"after {opener}: no {name!r} showing; showing: {reader.summary()}")
            reader.placed(found[-1])
            reader.touched(found[-1])
        reader.every_control_sound()
        # The screen's own controls lie under the panel: a reader neither finds nor presses them.
        reader.hidden("push button", "Step calculator")
        reader.hidden("slider", "Progress")
        if opener == "Edit":
            importance(reader)
        if opener == "Add note":
            # The picker stays open: the busy indicator runs in the bar while it does.
            reader.hidden("progress bar", "Loading")
            reader.press(reader.one("push button", "Add a photo"))
            busy = reader.one("progress bar", "Loading")
            reader.placed(busy)
            check("busy" in busy.states, f"the busy indicator does not say busy: {busy}")
        reader.press(reader.one("push button", closer))
        for name in controls:
            if name not in ("Save",):
                check(not [n for n in reader.showing(name=name) if n.role in CONTROL_ROLES],
                      f"after {closer}: {name!r} still showing")


def importance(reader):
    """The importance chooser: its entries, the chosen one selected, and a press changes it."""
    entries = [n for n in reader.showing("list item") if n.name in ("High", "Low")]
    check(len(entries) == 2, f"importance entries: {entries}")
    chosen = [n for n in entries if "selected" in n.states]
    check(len(chosen) == 1, f"no single chosen importance: {entries}")
    other = [n for n in entries if n is not chosen[0]][0]
    check("selectable" in other.states, f"not selectable: {other}")
    reader.press(other)
    now = [n for n in reader.showing("list item") if n.name == other.name]
    check(now and "selected" in now[-1].states, f"a press did not choose {other.name}: {now}")


def new_project_budget(session):
    reader = Reader(session)
    reader.every_control_sound()
    for name in ("Start day", "Start month", "Start year", "End day", "End month", "End year",
                 "Category"):
        spinner = reader.one("spin button", name)
        check(spinner.value is not None, f"no value: {spinner}")
        check(spinner.description, f"the entry picked is not told: {spinner}")
    reader.hidden("text", "Budget amount")
    reader.press(reader.one("check box", "Budget"), "Toggle")
    check("checked" in reader.one("check box", "Budget").states, "Budget not ticked")
    reader.placed(reader.one("text", "Budget amount"))
    reader.touched(reader.one("text", "Budget amount"))
    reader.every_control_sound()


def new_tasks_status(session):
    reader = Reader(session)
    reader.every_control_sound()
    for slot in range(1, 5):
        entries = [n for n in reader.showing("list item") if n.name in ("High", "Low")
                   and any(a.name == f"Importance of task {slot}" for a in n.ancestors())]
        check(any("selected" in n.states for n in entries),
              f"task {slot}: no importance chosen: {entries}")
    before = {n.name for n in reader.showing("label")}
    reader.press(reader.one("push button", "Save tasks"))
    status = [n for n in reader.showing("label") if n.name and n.name not in before]
    check(status, "the status line did not appear")
    for node in status:
        reader.placed(node)
    reader.every_control_sound()


def settings(session):
    reader = Reader(session)
    reader.every_control_sound()
    sizes = reader.one("spin button", "Font size")
    check(sizes.value is not None and sizes.value[2] > sizes.value[0],
          f"the size list tells no value: {sizes}")
    check(sizes.description, f"the size picked is not told: {sizes}")
    # The list's rows sit beside the spin box that speaks for the list.
    low, high = sizes.extents[1], sizes.extents[1] + sizes.extents[3]
    rows = [n for n in reader.nodes if n.role == "list item" and n.parent is not None
            and n.parent.accessible == sizes.parent.accessible]
    check(len(rows) > 3, f"the size list's rows: {rows}")
    check([r for r in rows if r.showing and "selected" in r.states],
          f"no row shows as picked: {rows}")
    for row in rows:
        if row.showing:
            x, y, w, h = row.extents
            check(y + h > low and y < high, f"an entry outside the list's window shows: {row}")
    for name in ("Hide completed projects", "Hide completed tasks"):
        reader.placed(reader.one("check box", name))


def note_without_photo(session):
    reader = Reader(session)
    reader.every_control_sound()
    export = reader.one("push button", "Export photo")
    reader.enabled(export, False)
    iface = export.accessible.get_action_iface()
    check(iface is None or iface.get_n_actions() == 0, f"a greyed-out button offers a press")


def prompt(dialog_word):
    def scenario(session):
        reader = Reader(session)
        covered = [reader.one("push button", "Menu")]
        session.go()
        reader.refresh()
        dialogs = reader.showing("dialog")
        check(dialogs, f"no dialog showing: {reader.summary()}")
        check(all(d.name.strip() for d in dialogs), f"an unnamed dialog: {dialogs}")
        check(any(dialog_word in d.name for d in dialogs), f"dialog names: {dialogs}")
        reader.behind(dialogs[-1], covered)
        reader.every_control_sound()
    return scenario


def photo_dialog(session):
    reader = Reader(session)
    rows = [n for n in reader.showing("list item")
            if n.name.endswith(".jpg") or n.name.endswith(".png")]
    check(rows, f"no file row named by its file: {reader.summary()}")
    check("garden.jpg" in {r.name for r in rows}, f"rows: {rows}")
    unnamed = [n for n in reader.showing("list item") if not n.name.strip()]
    check(not unnamed, f"file rows without names: {unnamed}")
    reader.every_control_sound()


def rows_within(reader, lister):
    """Rows of a list that show lie at least partly inside the list's own window."""
    rows = [n for n in reader.nodes if n.parent is not None
            and n.parent.accessible == lister.accessible and n.role != "scroll bar"]
    check(rows, f"the list has no rows: {lister}")
    x, top, w, h = lister.extents
    for row in rows:
        if row.showing:
            check(row.extents is not None and row.extents[1] + row.extents[3] > top
                  and row.extents[1] < top + h,
                  f"a row outside the list's window {lister.extents} shows: {row}")
    return [r for r in rows if r.showing]


def home_scrolled(session):
    """Scrolled down, the cards above the list's window (under the action bar) do not show."""
    reader = Reader(session)
    shown = rows_within(reader, reader.one("list", "Projects"))
    check(shown, "no card showing")
    for card in shown:
        reader.touched(card)


def under_the_bar(reader):
    """Nothing that scrolled away under the action bar shows: not the screen's controls, not
    their labels, not the rows of a list on the screen."""
    bar = reader.one("tool bar", None)
    bottom = bar.extents[1] + bar.extents[3]
    for node in reader.nodes:
        if (node.showing and node.extents and node.role not in ("frame", "layered pane")
                and bar.accessible not in [a.accessible for a in node.ancestors()]
                and node.accessible != bar.accessible):
            x, y, w, h = node.extents
            check(y + h > bottom, f"shows under the action bar: {node}")


def settings_sync(session):
    """The settings' sync page scrolled to its section's heading."""
    reader = Reader(session)
    reader.every_control_sound()
    # The password field is named as the other inputs are, and tells that it is one.
    for role, name in (("text", "Server address"), ("text", "User name"),
                       ("password text", "Password or app password"),
                       ("push button", "Save and sync")):
        node = reader.one(role, name)
        reader.placed(node)
        reader.touched(node)
    # Nothing stored yet: there is nothing to sync now or to stop.
    for name in ("Sync now", "Stop syncing"):
        for node in [n for n in reader.nodes if n.role == "push button" and n.name == name]:
            reader.enabled(node, False)
    under_the_bar(reader)

    # What is typed into it reaches the reader as mask characters only.
    password = reader.one("password text", "Password or app password")
    reader.press(password, "SetFocus")
    typed = "secret"
    for letter in typed:
        session.Atspi.generate_keyboard_event(0, letter, session.Atspi.KeySynthType.STRING)
    field = password.accessible.get_text_iface()
    check(field is not None, f"the password field tells no text: {password}")
    session.wait_until(lambda: field.get_character_count() == len(typed),
                       "every letter typed reached the password field")
    reader.refresh()
    password = reader.one("password text", "Password or app password")
    check("focused" in password.states, f"the password field took no focus: {password}")
    text = password.accessible.get_text_iface()
    check(text is not None, f"the password field tells no text: {password}")
    shown = text.get_text(0, -1)
    check(len(shown) == len(typed) and typed not in shown and len(set(shown)) == 1,
          f"the password field tells {shown!r} for {typed!r} typed")
    check(not [n for n in reader.nodes if typed in n.name or typed in n.description],
          "the typed password is told in a name or description")


def settings_sizes(session):
    """The settings screen scrolled until the size list's picked row has gone under the
    action bar: that row does not show, the one below it does."""
    reader = Reader(session)
    sizes = reader.one("spin button", "Font size")
    rows = [n for n in reader.nodes if n.role == "list item" and n.parent is not None
            and n.parent.accessible == sizes.parent.accessible]
    picked = [r for r in rows if "selected" in r.states]
    check(len(picked) == 1, f"the size list's picked row: {rows}")
    check(not picked[0].showing, f"the picked row under the action bar shows: {picked[0]}")
    x, y, w, h = picked[0].extents
    found = reader.frame.accessible.get_accessible_at_point(x + w // 2, y + h // 2,
                                                          session.Atspi.CoordType.SCREEN)
    while found is not None:
        check(found != picked[0].accessible, f"a touch on the action bar finds {picked[0]}")
        found = found.get_parent()
    below = [r for r in rows if r.showing]
    check(below, f"no row of the size list shows: {rows}")
    for row in below:
        reader.placed(row, whole=False)
        reader.touched(row)
    under_the_bar(reader)
    reader.every_control_sound()


def search(session):
    reader = Reader(session)
    opener = reader.one("push button", "Search")
    reader.placed(opener)
    reader.touched(opener)
    session.go()
    reader.refresh()
    field = reader.one("text", "Search")
    reader.placed(field)
    reader.touched(field)
    check("editable" in field.states, f"the search field is not editable: {field}")
    hits = reader.one("list", "Hits")
    reader.placed(hits)
    shown = rows_within(reader, hits)
    buttons = [r for r in shown if r.role == "list item"]
    check(len(buttons) > 2, f"the hits: {shown}")
    check({r.name for r in shown if r.role in ("heading", "label")} >= {"Projects", "Tasks"},
          f"the group headings: {shown}")
    for hit in buttons:
        check("Press" in hit.actions, f"a hit offers no press: {hit}")
    reader.every_control_sound()
    # A press on a hit opens its screen: the search field is gone.
    reader.press(buttons[0])
    reader.hidden("text", "Search")


def undo_bar(session):
    reader = Reader(session)
    reader.hidden("push button", "Undo")
    session.go()
    reader.refresh()
    alert = reader.one("alert", "Project “Garden” deleted")
    reader.placed(alert)
    undo = reader.one("push button", "Undo", within=alert)
    reader.placed(undo)
    reader.touched(undo)
    reader.every_control_sound()
    # The reader hears of the deletion as it happens, not only when it looks.
    heard = [e for e in session.events if e[1] == "Project “Garden” deleted"]
    check(heard, f"no event told the reader of the deletion: {session.events[-30:]}")
    reader.press(undo)
    reader.hidden("alert", "Project “Garden” deleted")
    reader.hidden("push button", "Undo")


def note_markup(session):
    """A note whose text looks like markup: the reader gets the text as it was typed, not
    escaped, not read as markup."""
    reader = Reader(session)
    typed = "a <b> c & d </row>\n<i>not italic</i>"
    texts = [n for n in reader.nodes if n.showing and typed in n.name]
    check(texts, f"the note's text is not on the bus as typed: {reader.summary()}")
    check(not [n for n in reader.nodes if "&lt;" in n.name or "&amp;" in n.name
               or "&lt;" in n.description], "an escaped text is on the bus")
    for node in texts:
        iface = node.accessible.get_text_iface()
        if iface is not None:
            told = iface.get_text(0, -1)
            check("&lt;" not in told and "&amp;" not in told,
                  f"the text interface tells {told!r}")


# name: (scene, scenario[, the driver's own options])
SCENARIOS = {
    "home-menu": ("home-cards-1", home_with_menu),
    "project-delete": ("project-tasks", project_delete),
    "task-panels": ("task-screen", task_panels, ["--photo-picker-waits"]),
    "new-project-budget": ("new-project", new_project_budget),
    "new-tasks-status": ("newtask-form", new_tasks_status),
    "settings": ("settings", settings),
    "note-without-photo": ("note-without-photo", note_without_photo),
    "message-box": ("about-box", prompt("Orvanta")),
    "exit-prompt": ("exit-prompt", prompt("exit")),
    "photo-dialog": ("a11y-photo-dialog", photo_dialog),
    "home-scrolled": ("home-cards-2", home_scrolled),
    "settings-sync": ("a11y-settings-sync", settings_sync),
    "settings-sizes": ("a11y-settings-sizes", settings_sizes),
    "search": ("search-hits", search),
    "undo-bar": ("undo-bar", undo_bar),
    "note-markup": ("note-markup", note_markup),
}


# Scenarios that read the first screen before they take the scene's steps themselves.
HOLDING = {"search", "undo-bar", "message-box", "exit-prompt"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--driver", required=True)
    parser.add_argument("--scenario", required=True, choices=sorted(SCENARIOS))
    args = parser.parse_args()
    scene, scenario, *rest = SCENARIOS[args.scenario]
    extra = rest[0] if rest else []
    try:
        files = {}
        if args.scenario == "photo-dialog":
            files = {"Pictures/garden.jpg": b"\xff\xd8\xff\xd9", "Pictures/shed.png": b""}
        with BusSession(args.driver, scene, home_files=files, extra=extra) as session:
            if args.scenario not in HOLDING:
                session.go()
            scenario(session)
    except (Failure, BusError) as failure:
        traceback.print_exc()
        print(f"FAIL {args.scenario}: {failure}")
        print("0 passed, 1 failed")
        return 1
    print(f"PASS {args.scenario}")
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
