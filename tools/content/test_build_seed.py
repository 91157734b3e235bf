#!/usr/bin/env python3
"""Checks the rules of the content tool on small made-up inputs, so that a rule that stops biting
(typography left undone, a long right answer no longer reported, a mislabelled course accepted) is
noticed even while the shipped content happens to be right."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import build_seed  # noqa: E402


def option(oid, fr):
    return {"id": oid, "label": {"fr": fr, "en": fr}}


class Typography(unittest.TestCase):
    def test_french_spacing_and_apostrophes(self):
        cases = [
            ("Cours 1 : Bases", "fr", "Cours 1\u00a0: Bases"),
            ("Pourquoi ? Parce que !", "fr", "Pourquoi\u202f? Parce que\u202f!"),
            ("un ; deux", "fr", "un\u202f; deux"),
            ("« Bonjour »", "fr", "«\u202fBonjour\u202f»"),
            ("50 % et 70%", "fr", "50\u00a0% et 70\u00a0%"),
            ("loi n° 2010/012", "fr", "loi n°\u00a02010/012"),
            ("l'usager d'abord", "fr", "l’usager d’abord"),
            ("the user's file", "en", "the user’s file"),
            ("Course 1: Basics ?", "en", "Course 1: Basics ?"),
            # Tags, addresses and code are left exactly as written.
            ('<a href="https://x.cm/?a=b">lien</a> : ici', "fr", '<a href="https://x.cm/?a=b">lien</a>\u00a0: ici'),
            ("<code>=NB.SI(D2:D20;\"x\") l'a</code> l'a", "fr", "<code>=NB.SI(D2:D20;\"x\") l'a</code> l’a"),
            # A text alternative is read like the text around it.
            ('<img src="s" alt="l\'adresse : ici">', "fr", '<img src="s" alt="l’adresse\u00a0: ici">'),
        ]
        for text, lang, expected in cases:
            with self.subTest(text=text, lang=lang):
                self.assertEqual(build_seed.typeset(text, lang), expected)

    def test_glued_french_punctuation_is_reported(self):
        cases = [("Exemple: un cas", 1), ("Vraiment?", 1), ("Exemple : un cas", 0), ("https://x.cm", 0),
                 ("<code>a: b</code>", 0), ("&gt; suite", 0)]
        for text, expected in cases:
            with self.subTest(text=text):
                build_seed.errors.clear()
                build_seed.check_typography("t", text, "fr")
                self.assertEqual(len(build_seed.errors), expected, build_seed.errors)
        build_seed.errors.clear()


class Fairness(unittest.TestCase):
    def test_longest_right_answer(self):
        cases = [
            (["Une réponse bien plus longue", "Court", "Bref"], True),
            (["Court", "Une réponse bien plus longue", "Bref"], False),
            # A tie gives nothing away.
            (["Égal", "Égal", "Non"], False),
            # Markup does not count as length.
            (["<b>Oui</b>", "Peut-être"], False),
        ]
        for labels, expected in cases:
            with self.subTest(labels=labels):
                options = [option(f"q-{i}", label) for i, label in enumerate(labels)]
                self.assertEqual(build_seed.is_longest("q-0", options), expected)


class Structure(unittest.TestCase):
    def test_section_labels(self):
        cases = [
            ({"fr": "Cours 2\u00a0: Fichiers", "en": "Course 2: Files"}, 2, 0),
            ({"fr": "Cours 3\u00a0: Fichiers", "en": "Course 2: Files"}, 2, 1),
            ({"fr": "Fichiers", "en": "Files"}, 1, 2),
            ({"fr": "Cours 1\u00a0: ", "en": "Course 1: "}, 1, 2),
        ]
        for label, number, expected in cases:
            with self.subTest(label=label):
                build_seed.errors.clear()
                build_seed.check_section_label("t", number, label)
                self.assertEqual(len(build_seed.errors), expected, build_seed.errors)
        build_seed.errors.clear()

    def test_jargon_stays_in_the_expert_tier(self):
        cases = [("une API d’échange", 1), ("le format PDF/A", 1), ("la non-répudiation", 1),
                 ("un MVP", 1), ("un fichier PDF", 0), ("la rapidité", 0)]
        for text, expected in cases:
            with self.subTest(text=text):
                build_seed.errors.clear()
                build_seed.check_jargon("t", text)
                self.assertEqual(len(build_seed.errors), expected, build_seed.errors)
        build_seed.errors.clear()

    def test_study_time_counts_words_and_questions(self):
        words = " ".join(["mot"] * 1000)
        course = {
            "lessons": [{"body": {"fr": f"<p>{words}</p>", "en": ""}}],
            "quizzes": [{"questions": [{}] * 12}],
        }
        # 1000 words at 200 a minute, 12 questions at a minute each: 17, shown as 20.
        self.assertEqual(build_seed.estimated_minutes(course), 20)


if __name__ == "__main__":
    unittest.main()
