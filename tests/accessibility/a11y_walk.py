"""What a screen-reader user meets on the way in, through the accessibility bus only: welcome,
registration (empty submission, the pickers, the date picker), leaving the registration page,
and the global placement test. Every control must have its role and a name; text must be there
to read; errors must move the focus and be announced; leaving the page must not crash."""
import atspi_session as s

NAMED_ROLES = {"push button", "toggle button", "combo box", "text", "heading", "list item",
               "radio button", "check box", "label", "dialog", "list", "table", "scroll bar",
               "progress bar", "alert", "notification", "link"}


def check_names(app, where):
    """Every control and heading on screen has a non-empty name."""
    nodes = list(s.walk(app))
    if not nodes:
        raise s.CheckFailed(f"{where}: the accessibility tree is empty")
    for node in nodes:
        r = s.role(node)
        if r in NAMED_ROLES and not (node.name or "").strip():
            raise s.CheckFailed(f"{where}: {s.describe(node)} has no name")
        if r in ("heading", "label") and "focusable" in s.states(node):
            raise s.CheckFailed(f"{where}: text {s.describe(node)} claims to take the focus")
    return nodes


def window(app):
    return app.getChildAtIndex(0)


def expect_state(node, state, present=True):
    st = s.states(node)
    if (state in st) != present:
        raise s.CheckFailed(f"{s.describe(node)}: expected {'' if present else 'no '}{state}")


def wait_state(node, state, present=True, timeout=10):
    s.wait_for(f"{s.describe(node)} {'with' if present else 'without'} {state}",
               lambda: (state in s.states(node)) == present, timeout)


def welcome(app):
    s.find(app, "heading", name="Quillora")
    s.find(app, "label", contains="Suivez vos modules")
    s.find(app, "label", name="Fonctionne 100 % hors ligne")
    check_names(app, "welcome")
    language = s.find(app, "push button", contains="EN")
    if "English" not in language.name:
        raise s.CheckFailed(f"the language button does not say its target: {language.name!r}")
    # A toggle keeps its name and is a check box whose checked state says whether dark mode is
    # on: screen readers say "checked" and "not checked", and nothing of a push button's state.
    theme = s.find(app, "check box", name="Mode sombre")
    expect_state(theme, "checked", False)
    s.press(theme)
    wait_state(theme, "checked")
    s.press(theme)
    wait_state(theme, "checked", False)


def open_registration(app):
    s.press(s.find(app, "push button", name="S’inscrire pour commencer"))
    s.find(app, "heading", name="Inscription")
    s.wait_for("the window named after the page", lambda: "Inscription" in window(app).name)


def date_picker(app):
    field = s.find(app, "combo box", name="Date de naissance")
    expect_state(field, "expandable")
    if "Facultatif" not in (field.description or ""):
        raise s.CheckFailed(f"the date field lacks its explanation: {s.describe(field)}")
    s.press(field)
    dialog = s.find(app, "dialog", name="Date de naissance")
    expect_state(dialog, "modal")
    wait_state(field, "expanded")
    days = s.find(dialog, "table", contains="Jours de")
    s.wait_for("the focus on the day under the cursor",
               lambda: [d for d in s.find_all(days, "push button")
                        if {"focused", "selected"} <= s.states(d) and d.name])
    if "--dump-dialog" in __import__("sys").argv:
        s.dump(dialog, showing_only=False)
    s.find(dialog, "heading", contains="1991")  # the date under the cursor, in the header
    check_names(dialog, "date picker")
    # The year list: open it, choose a year, and the days come back.
    s.press(s.find(dialog, "push button", contains="choisir l’année"))
    years = s.wait_for("the years", lambda: [n for n in s.find_all(dialog, "list item")
                                              if n.name.isdigit()])
    s.press(years[0])
    s.wait_for("the days after choosing a year",
               lambda: not [n for n in s.find_all(dialog, "list item") if n.name.isdigit()]
               and s.find_all(dialog, "table"))
    s.press(s.find(dialog, "push button", name="Annuler"))
    s.wait_for("the date picker closed", lambda: not s.find_all(app, "dialog"))
    wait_state(field, "expanded", False)


def leave_registration(app):
    """Back from the registration page after the date picker was used: the page is removed
    while this client listens, which crashed Qt 6.4 with a hidden item view in the dialog."""
    s.press(s.find(app, "push button", name="Retour"))
    s.find(app, "push button", name="S’inscrire pour commencer")
    s.app_alive()


def empty_submission(app, events):
    events.clear()
    s.press(s.find(app, "push button", name="S’inscrire", showing_only=False))
    focus = events.wait("the focus on the first field in error",
                        lambda e: e[0] == "object:state-changed:focused" and e[1] == 1
                        and e[2] == "Nom complet")
    if "requis" not in (focus[4] or ""):
        raise s.CheckFailed(f"the focused field does not carry its error: {focus}")
    name = s.find(app, "text", name="Nom complet")
    expect_state(name, "focused")
    alert = s.find(app, "notification", contains="champs à corriger")
    if "6" not in alert.name:
        raise s.CheckFailed(f"the announcement does not count the errors: {alert.name!r}")
    for label in ("Administration", "Région"):
        box = s.find(app, "combo box", name=label)
        if "sélection" not in (box.description or ""):
            raise s.CheckFailed(f"{s.describe(box)} does not carry its error")


def choose_in_picker(app, field_name, sheet_title=None, option=None, search_miss=None):
    sheet_title = sheet_title or field_name
    box = s.find(app, "combo box", name=field_name)
    before = box.description
    s.press(box)
    sheet = s.find(app, "dialog", name=sheet_title)
    expect_state(sheet, "modal")
    wait_state(box, "expanded")
    s.find(sheet, "heading", name=sheet_title)
    if search_miss:
        search = s.find(sheet, "text")
        s.wait_for("the focus in the search box", lambda: "focused" in s.states(search))
        s.focus_window()
        s.type_text(search_miss)
        s.find(sheet, "label", contains="Aucun résultat")
        clear = s.find(sheet, "push button", name="Effacer la recherche")
        s.press(clear)
        s.wait_for("the options back", lambda: s.find_all(sheet, "list item"))
    options = s.wait_for("the options", lambda: s.find_all(sheet, "list item"))
    for header in s.find_all(sheet, "heading"):
        expect_state(header, "focusable", False)
    check_names(sheet, f"sheet {field_name}")
    target = next(o for o in options if option is None or o.name == option)
    chosen = target.name
    s.press(target)
    s.wait_for("the sheet closed", lambda: not s.find_all(app, "dialog"))
    s.wait_for("the choice shown", lambda: chosen in (box.description or ""))
    return before


def fill_text(app, name, text):
    field = s.find(app, "text", name=name)
    s.grab_focus(field)
    s.wait_for(f"the focus in {name}", lambda: "focused" in s.states(field))
    s.focus_window()
    s.type_text(text)
    s.wait_for(f"{name} filled", lambda: s.text_of(field) == text)


def placement(app):
    s.find(app, "heading", name="Test de pré-positionnement", timeout=40)
    s.wait_for("the window named after the page", lambda: "pré-positionnement" in window(app).name)
    finish = s.wait_for("the finish button", lambda: s.find_all(app, "push button", name="Terminer le test", showing_only=False)[0])
    expect_state(finish, "enabled", False)
    radios = s.wait_for("the answers", lambda: s.find_all(app, "radio button"))
    # The questions themselves are readable text.
    prompts = [n for n in s.walk(app) if s.role(n) == "label" and n.name.strip().endswith("?")]
    if not prompts:
        raise s.CheckFailed("no placement question is exposed as text")
    check_names(app, "global placement")
    s.press(radios[0])
    wait_state(radios[0], "checked")


def run():
    app = s.application()
    s.settled(app)
    events = s.Events("object:state-changed:focused")
    welcome(app)
    open_registration(app)
    check_names(app, "registration")
    date_picker(app)
    leave_registration(app)
    open_registration(app)
    empty_submission(app, events)
    choose_in_picker(app, "Sexe · Facultatif", sheet_title="Sexe", option="Femme")
    choose_in_picker(app, "Administration", search_miss="zzzz")
    choose_in_picker(app, "Région")
    fill_text(app, "Nom complet", "Awa Ndiaye")
    fill_text(app, "Téléphone", "+221 77 000 00 00")
    fill_text(app, "Matricule ou NIU", "M-1234")
    fill_text(app, "Poste occupé", "Chef de service")
    # The button is below the fold: taking the focus scrolls it into view.
    submit = s.find(app, "push button", name="S’inscrire", showing_only=False)
    s.grab_focus(submit)
    s.wait_for("the focused button scrolled into view", lambda: "showing" in s.states(submit))
    s.press(submit)
    placement(app)


if __name__ == "__main__":
    s.main(run)
