"""The learning pages as a screen-reader user meets them, through the accessibility bus only: the
catalogue, a module's page, the enrolment dialog, the module placement test and its advice, a
lesson with a link in its text, the module's resources, and a section's assessment from its
questions through the confirmation to the result. On each page every control has its role and
name, Tab reaches every control on screen without getting stuck, the lesson's links are reached
and followed from the keyboard, and the assessment is answered and sent from the keyboard."""
import a11y_walk as w
import atspi_session as s

TAB_LIMIT = 80
CONTROLS = {"push button", "toggle button", "link", "radio button", "check box", "combo box"}
ANSWERS = {"radio button", "check box"}
# Check boxes of the app bar, present on every page, that answer no question.
APP_BAR_TOGGLES = {"Mode sombre", "Dark mode"}
# Groups of radio buttons of the profile tab's settings, there under every page opened from home.
SETTINGS_GROUPS = {"Langue", "Apparence", "Vitesse de lecture"}


def focused_key(app):
    node = s.focused(app)
    return (s.role(node), node.name) if node is not None else None


def tab_through(app, where, roving=frozenset()):
    """Tab from the current focus until it comes round again: every enabled control showing on the
    page when the walk starts must have had the focus, and Tab must always move it. Controls of the
    `roving` roles form groups reached with one Tab stop and walked with the arrows, so Tab need
    not reach each of them."""
    s.focus_window()
    wanted = {(s.role(n), n.name) for n in s.walk(app)
              if s.role(n) in CONTROLS - roving and {"focusable", "enabled"} <= s.states(n)}
    seen = []
    for _ in range(TAB_LIMIT):
        s.key("Tab")
        s.pump()
        now = s.wait_for(f"{where}: a focused control", lambda: focused_key(app), timeout=5)
        if seen and now == seen[-1] and len(wanted) > 1:
            now = s.wait_for(f"{where}: Tab moving the focus from {now}",
                             lambda: focused_key(app) != seen[-1] and focused_key(app), timeout=3)
        if now in seen and wanted <= set(seen):
            break
        seen.append(now)
    missing = wanted - set(seen)
    if missing:
        raise s.CheckFailed(f"{where}: Tab never reaches {sorted(missing)}")
    return seen


def tab_to(app, roles, what):
    """Tabs until a control of one of `roles` has the focus, and gives its key."""
    for _ in range(TAB_LIMIT):
        now = focused_key(app)
        if now and now[0] in roles and now[1] not in APP_BAR_TOGGLES:
            return now
        s.key("Tab")
        s.pump()
    raise s.CheckFailed(f"Tab never reaches {what}")


def answer_every_question(app):
    """Chooses every option in turn, so that each question ends with its last option chosen (the
    bus shows the options of all questions side by side, not grouped)."""
    # The page's own questions, not the settings of the profile tab hidden under it, which are
    # named groups of radio buttons too.
    radios = s.wait_for("the answers", lambda: [n for n in page_answers(app) if s.role(n) == "radio button"])
    for radio in radios:
        s.press(radio)
        w.wait_state(radio, "checked")


def register(app):
    w.open_registration(app)
    w.choose_in_picker(app, "Administration")
    w.choose_in_picker(app, "Région")
    w.fill_text(app, "Nom complet", "Awa Ndiaye")
    w.fill_text(app, "Téléphone", "+221 77 000 00 00")
    w.fill_text(app, "Matricule ou NIU", "M-1234")
    w.fill_text(app, "Poste occupé", "Chef de service")
    submit = s.find(app, "push button", name="S’inscrire", showing_only=False)
    s.grab_focus(submit)
    s.press(submit)
    s.find(app, "heading", name="Test de pré-positionnement", timeout=40)
    page_change_is_heard(app, "global placement")
    answers_are_grouped_by_question(app, "global placement")
    # One answer only: the first module gets no advice, so enrolling in it leads to its own test.
    first = s.wait_for("the answers", lambda: s.find_all(app, "radio button", showing_only=False))[0]
    s.press(first)
    w.wait_state(first, "checked")
    s.press(s.find(app, "push button", name="Terminer le test", showing_only=False))
    s.press(s.find(app, "push button", name="Accéder à la formation", showing_only=False, timeout=30))
    page_change_is_heard(app, "home")


def catalogue(app):
    s.press(s.find(app, "radio button", name="Modules", timeout=30))
    s.find(app, "heading", name="Modules")
    page_change_is_heard(app, "catalogue")
    cards = s.wait_for("the module cards", lambda: [n for n in s.find_all(app, "push button")
                                                    if n.name.startswith("Module ")])
    w.check_names(app, "catalogue")
    tab_through(app, "catalogue")
    return cards[0]


def focus_in_sight(app, where):
    """The keyboard goes on from a control in sight, not from the bare window."""
    focused = s.wait_for(f"the focus on a control of the {where}",
                         lambda: [n for n in s.walk(app) if "focused" in s.states(n)
                                  and s.role(n) not in ("layered pane", "frame", "filler")], timeout=30)
    return focused[0]


def page_change_is_heard(app, where):
    """A screen reader hears the page that opened, and the keyboard goes on from inside it."""
    frame = s.find(app, "frame")
    s.wait_for(f"the {where} announced by its name",
               lambda: [n for n in s.find_all(app, "notification", showing_only=False) if n.name == frame.name],
               timeout=30)
    return focus_in_sight(app, where)


def outcome_is_heard(app, where, said):
    """A result or an outcome that shows without a page change is said, and the keyboard goes on
    from the new content."""
    s.wait_for(f"{where} said ({said!r})",
               lambda: [n for n in s.find_all(app, "notification", showing_only=False) if said in n.name],
               timeout=30)
    return focus_in_sight(app, where)


def page_answers(app):
    """The answers of the page's questions, not the settings of the profile tab hidden under it
    (named groups of radio buttons too) nor the app bar's check box."""
    return [n for n in s.walk(app, showing_only=False) if s.role(n) in ANSWERS and n.name not in APP_BAR_TOGGLES
            and question_of(n) is not None and question_of(n).name not in SETTINGS_GROUPS]


def question_of(answer):
    """The group named with the question an answer belongs to, or None."""
    node = answer.get_parent()
    while node is not None and not (s.role(node) in ("panel", "grouping") and (node.name or "").strip()):
        node = node.get_parent()
    return node


def answers_are_grouped_by_question(app, where):
    """Each answer lies in a group named with its question, so that a screen reader says the
    question as the focus enters its answers."""
    answers = [n for n in s.walk(app) if s.role(n) in ANSWERS and n.name not in APP_BAR_TOGGLES]
    if not answers:
        raise s.CheckFailed(f"{where}: no answer")
    for answer in answers:
        if question_of(answer) is None:
            raise s.CheckFailed(f"{where}: the answer {answer.name!r} is in no group named with its question")


def course_page(app, card):
    title = card.name
    s.press(card)
    s.find(app, "heading", name=title, timeout=30)
    page_change_is_heard(app, "course page")
    w.check_names(app, "course page (not enrolled)")
    locked = [n for n in s.walk(app) if "Inscrivez-vous au module" in (n.name or "")]
    if not locked:
        raise s.CheckFailed("no row says that enrolling opens it")
    tab_through(app, "course page (not enrolled)")
    s.press(s.find(app, "push button", name="S’inscrire à ce module"))
    dialog = s.find(app, "dialog", name="S’inscrire à ce module ?")
    w.expect_state(dialog, "modal")
    w.check_names(dialog, "enrolment dialog")
    s.press(s.find(dialog, "push button", name="Je m’inscris"))
    return title


def module_placement(app, title):
    s.find(app, "heading", contains="Test de positionnement du module", timeout=30)
    page_change_is_heard(app, "module placement")
    answers_are_grouped_by_question(app, "module placement")
    w.check_names(app, "module placement")
    finish = s.find(app, "push button", name="Valider mes réponses", showing_only=False)
    w.expect_state(finish, "enabled", False)
    tab_through(app, "module placement")
    answer_every_question(app)
    s.press(finish)
    s.find(app, "heading", name="Résultat de votre test de positionnement", timeout=30)
    outcome_is_heard(app, "the placement advice", "Résultat de votre test de positionnement")
    w.check_names(app, "placement advice")
    tab_through(app, "placement advice")
    s.press(s.find(app, "push button", name="Commencer le module", showing_only=False))
    s.find(app, "heading", name=title, timeout=30)
    focus_in_sight(app, "course page, back from the placement test")
    w.check_names(app, "course page (enrolled)")
    tab_through(app, "course page (enrolled)")


def lesson(app):
    rows = s.wait_for("a lesson row that opens", lambda: [n for n in s.find_all(app, "push button", showing_only=False)
                                                          if n.name.startswith("Leçon")])
    s.press(rows[0])
    s.wait_for("the lesson page", lambda: "Leçon" in w.window(app).name, timeout=30)
    page_change_is_heard(app, "lesson")
    w.check_names(app, "lesson")
    seen = tab_through(app, "lesson")
    links = [key for key in seen if key[0] == "link"]
    if not links:
        raise s.CheckFailed("Tab reaches no link of the lesson's text")
    # Follow the module's resources link from the keyboard.
    for _ in range(TAB_LIMIT):
        now = focused_key(app)
        if now and now[0] == "link" and "ressources" in now[1].lower():
            break
        s.key("Tab")
        s.pump()
    else:
        raise s.CheckFailed(f"no link to the resources among {links}")
    s.key("Return")
    s.wait_for("the resources page", lambda: "Leçon" not in w.window(app).name, timeout=20)
    s.app_alive()


def resources(app, title):
    """The resources page the lesson's link opened; Escape leads back through the lesson to the
    module's page."""
    s.find(app, "heading", name="Ressources", timeout=20)
    s.find(app, "heading", name=title)
    page_change_is_heard(app, "resources")
    w.check_names(app, "resources")
    tab_through(app, "resources")
    s.key("Escape")
    s.wait_for("the lesson again", lambda: "Leçon" in w.window(app).name, timeout=20)
    s.key("Escape")
    s.find(app, "heading", name=title, timeout=20)


def quiz(app):
    """The first section's assessment, opened from the module's contents: one Tab stop per
    question, the arrows within it, the digit keys choosing, Enter sending and confirming; then
    its result."""
    rows = s.wait_for("an assessment row that opens",
                      lambda: [n for n in s.find_all(app, "push button", showing_only=False)
                               if n.name.startswith("Évaluation des compétences")])
    s.press(rows[0])
    submit = s.find(app, "push button", name="Valider", showing_only=False, timeout=30)
    page_change_is_heard(app, "assessment")
    answers_are_grouped_by_question(app, "assessment")
    w.check_names(app, "assessment")
    seen = tab_through(app, "assessment", roving=ANSWERS)
    total = int(s.find(app, "label", contains="Question 1 /", showing_only=False).name.split("/")[1])
    stops = [key for key in seen if key[0] in ANSWERS and key[1] not in APP_BAR_TOGGLES]
    if len(stops) != total:
        raise s.CheckFailed(f"Tab stops on {len(stops)} of the {total} questions: {seen}")
    first = tab_to(app, ANSWERS, "a question")
    s.key("Down")
    s.wait_for("Down moving to the next option", lambda: focused_key(app) != first, timeout=5)
    s.key("Up")
    s.wait_for("Up moving back", lambda: focused_key(app) == first, timeout=5)
    # The digit 1 chooses the first option of the question that has the focus.
    for _ in range(total):
        tab_to(app, ANSWERS, "a question")
        s.key("1")
        s.pump()
        s.key("Tab")
        s.pump()
    s.wait_for("an answer chosen for every question",
               lambda: len([n for n in page_answers(app) if "checked" in s.states(n)]) == total, timeout=10)
    s.grab_focus(submit)
    s.key("Return")
    dialog = s.find(app, "dialog", name="Confirmer l’envoi de vos réponses ?", timeout=20)
    w.expect_state(dialog, "modal")
    w.check_names(dialog, "confirmation dialog")
    s.grab_focus(s.find(dialog, "push button", name="Confirmer"))
    s.key("Return")
    # The first options are not all right: the result asks for another try.
    s.find(app, "heading", name="À retravailler", timeout=30)
    outcome_is_heard(app, "the assessment result", "À retravailler")
    s.find(app, "label", name="Tentative n° 1")
    # Each question of the breakdown says whether it was right, not only by the colour of a mark.
    s.find(app, "image", name="Faux", showing_only=False)
    w.check_names(app, "assessment result")
    tab_through(app, "assessment result")
    s.grab_focus(s.find(app, "push button", name="Réessayer"))
    s.key("Return")
    s.wait_for("the questions again, with no answer chosen",
               lambda: s.find_all(app, "push button", name="Valider", showing_only=False)
               and not [n for n in page_answers(app) if "checked" in s.states(n)], timeout=20)
    s.app_alive()


def run():
    app = s.application()
    s.settled(app)
    register(app)
    card = catalogue(app)
    title = course_page(app, card)
    module_placement(app, title)
    lesson(app)
    resources(app, title)
    quiz(app)


if __name__ == "__main__":
    s.main(run)
