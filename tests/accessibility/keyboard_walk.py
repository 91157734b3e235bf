"""Registration completed from the keyboard alone (Tab, Enter, Space, the arrows and typing, sent
through the X server), watched over the accessibility bus: where the focus is after each step."""
import atspi_session as s

TAB_LIMIT = 30


def focused_name(app):
    node = s.focused(app)
    return (s.role(node), node.name) if node is not None else (None, None)


def tab_to(app, role, name, backwards=False):
    """Presses Tab (or Shift+Tab) until the named control has the focus."""
    for _ in range(TAB_LIMIT):
        try:
            if focused_name(app) == (role, name):
                return
        except Exception:
            pass
        s.key("shift+Tab" if backwards else "Tab")
        s.pump()
    s.wait_for(f"the focus on [{role}] {name!r}", lambda: focused_name(app) == (role, name), timeout=5)


def wait_focus(app, role, name, timeout=15):
    s.wait_for(f"the focus on [{role}] {name!r}", lambda: focused_name(app) == (role, name), timeout)


def run():
    app = s.application()
    s.settled(app)
    s.focus_window()
    tab_to(app, "push button", "S’inscrire pour commencer")
    s.key("Return")
    s.find(app, "heading", name="Inscription")
    wait_focus(app, "push button", "Retour")

    # Text fields: Enter moves on to the next field.
    tab_to(app, "text", "Nom complet")
    s.type_text("Awa Ndiaye")
    s.key("Return")
    wait_focus(app, "text", "Téléphone")
    s.type_text("770000000")
    s.key("Return")
    wait_focus(app, "text", "Matricule ou NIU")
    s.type_text("M-1234")
    s.key("Return")
    wait_focus(app, "text", "Poste occupé")
    s.type_text("Chef de service")
    s.key("Return")  # the last field keeps the focus
    wait_focus(app, "text", "Poste occupé")

    # A short picker: Enter opens it, the focus is on the first option, Down and Space choose.
    s.key("Tab")
    wait_focus(app, "combo box", "Sexe · Facultatif")
    s.key("Return")
    wait_focus(app, "list item", "Femme")
    s.key("Down")
    wait_focus(app, "list item", "Homme")
    s.key("space")
    wait_focus(app, "combo box", "Sexe · Facultatif")
    box = s.focused(app)
    s.wait_for("the choice shown", lambda: "Homme" in (box.description or ""))

    # The date picker: Space opens it on a day, the arrows move the focus, Escape closes it.
    s.key("Tab")
    wait_focus(app, "combo box", "Date de naissance")
    s.key("space")
    s.wait_for("the focus on a day", lambda: s.role(s.focused(app)) == "push button"
               and "selected" in s.states(s.focused(app)))
    first_day = s.focused(app).name
    s.key("Right")
    s.wait_for("the focus on the next day", lambda: s.focused(app).name != first_day)
    s.key("Escape")
    wait_focus(app, "combo box", "Date de naissance")

    # A long picker: the search box first, Down into the list, Down again, Enter chooses.
    s.key("Tab")
    wait_focus(app, "combo box", "Administration")
    s.key("Return")
    s.wait_for("the focus in the search box", lambda: s.role(s.focused(app)) == "text")
    s.key("Down")
    s.wait_for("the focus on an option", lambda: s.role(s.focused(app)) == "list item")
    s.key("Down")
    s.wait_for("the focus on an option", lambda: s.role(s.focused(app)) == "list item")
    option = s.focused(app).name
    s.key("Return")
    wait_focus(app, "combo box", "Administration")
    admin = s.focused(app)
    s.wait_for("the focused option chosen", lambda: option in (admin.description or ""))

    # Tab moves from the search box to the list, never option by option.
    s.key("Tab")
    wait_focus(app, "combo box", "Région")
    s.key("Return")
    s.wait_for("the focus in the sheet", lambda: s.role(s.focused(app)) in ("text", "list item"))
    if s.role(s.focused(app)) == "text":
        s.key("Tab")
    s.wait_for("the focus on an option", lambda: s.role(s.focused(app)) == "list item")
    option = s.focused(app).name
    s.key("Tab")
    s.wait_for("the focus out of the options", lambda: s.role(s.focused(app)) != "list item"
               or s.focused(app).name == option)
    s.key("Escape")
    wait_focus(app, "combo box", "Région")
    s.key("space")
    s.wait_for("the focus in the sheet", lambda: s.role(s.focused(app)) in ("text", "list item"))
    if s.role(s.focused(app)) == "text":
        s.key("Down")
    s.wait_for("the focus on an option", lambda: s.role(s.focused(app)) == "list item")
    s.key("space")
    wait_focus(app, "combo box", "Région")

    tab_to(app, "push button", "S’inscrire")
    s.key("Return")
    s.find(app, "heading", name="Test de pré-positionnement", timeout=40)
    s.wait_for("the focus on the placement page", lambda: s.focused(app) is not None
               and s.role(s.focused(app)) != "layered pane")
    tab_to(app, "radio button", s.find_all(app, "radio button")[0].name)
    s.key("space")
    radio = s.focused(app)
    s.wait_for("the answer checked", lambda: "checked" in s.states(radio))


if __name__ == "__main__":
    s.main(run)
