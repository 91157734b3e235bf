"""Prints what a screen reader sees of the application: the welcome page, or with --register the
registration form (after pressing the welcome page's first button), or --register-errors the form
after an empty submission. A tool for looking, not a check."""
import sys

import atspi_session as s


def run():
    app = s.application()
    s.settled(app)
    if "--register" in sys.argv or "--register-errors" in sys.argv:
        s.press(s.find(app, "push button", contains="inscrire pour"))
        s.wait_for("the registration form", lambda: len(s.find_all(app, "push button")) > 5, timeout=20)
        if "--register-errors" in sys.argv:
            s.press(s.find(app, "push button", name="S’inscrire"))
            s.wait_for("the submission", lambda: False, timeout=3) if False else None
            import time; time.sleep(2)  # only a looking tool: no state to wait on before the fix
    s.dump(app)


s.main(run)
