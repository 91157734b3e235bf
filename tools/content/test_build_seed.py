#!/usr/bin/env python3
"""Checks the rules of the content tool on small made-up inputs, so that a rule that stops biting
(typography left undone, a long right answer no longer reported, a mislabelled course accepted) is
noticed even while the shipped content happens to be right."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import assessment_rules as rules  # noqa: E402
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
        # 1000 words at 130 a minute, 12 questions at a minute and a half each: 25.7, shown as 30.
        self.assertEqual(build_seed.estimated_minutes(course), 30)


def question(qid, correct, options=("Un", "Deux", "Trois", "Quatre"), lesson="l1", multiple=False, prompt=None):
    return rules.Question(qid=qid, multiple=multiple, options=list(options), correct=list(correct),
                          prompt=(prompt or f"Question {qid} ?", prompt or f"Question {qid}?"),
                          lesson=lesson, explained=True)


def collect():
    found = []
    return found, lambda where, message: found.append(f"{where}: {message}")


class Guessing(unittest.TestCase):
    def test_a_pattern_that_reaches_the_pass_mark_is_reported(self):
        short, long_ = "Oui", "Une option nettement plus longue"
        cases = [
            # (right letters of five questions, pass mark, strategies expected to pass)
            ("abcda", 60, []),
            ("ddddb", 60, ["d"]),
            ("dddbb", 60, ["d"]),        # 3 of 5 is exactly 60 %: passing
            ("ddbba", 60, []),
            ("ddbba", 40, ["d", "b"]),   # the same quiz at a lower mark
        ]
        for letters, mark, expected in cases:
            with self.subTest(letters=letters, mark=mark):
                quiz = rules.Assessment("q", "m", "gating", 1, mark,
                                        [question(f"q-{i}", [c], (short, "Non!", "Bof", long_)) for i, c in enumerate(letters)])
                found, fail = collect()
                rules.check_strategies(quiz, fail)
                passing = [s for s in rules.STRATEGIES if any(f"'{s}' passes" in f for f in found)]
                # Option d is the longest and option a the shortest in every question.
                expected = expected + (["longest"] if "d" in expected else []) + (["shortest"] if "a" in expected else [])
                self.assertEqual(sorted(passing), sorted(expected), found)

    def test_placement_patterns_must_stay_below_the_first_head_start(self):
        section = rules.Assessment("placement m", "m", "placement", 0, rules.PLACEMENT_HEAD_START_FROM,
                                   [question(f"p-{i}", [c]) for i, c in enumerate("aabcdc")])
        found, fail = collect()
        rules.check_strategies(section, fail)
        self.assertEqual(found, [])
        section.questions.append(question("p-7", ["a"]))
        rules.check_strategies(section, fail)
        self.assertEqual(len(found), 2, found)  # 'a' and 'shortest' (every option a is "Un")

    def test_a_multiple_answer_question_counts_for_a_pattern_only_when_its_key_is_that_one_option(self):
        q = question("q", ["b", "c"], multiple=True)
        self.assertEqual(rules.strategy_score(rules.Assessment("q", "m", "gating", 1, 60, [q]), "b"), 0)
        q.correct = ["b"]
        self.assertEqual(rules.strategy_score(rules.Assessment("q", "m", "gating", 1, 60, [q]), "b"), 100)

    def test_right_answer_positions_are_spread(self):
        cases = [("aabbccdd" + "abcd", 0), ("aaabbbcccddd" + "d", 1), ("ddddddddaabc", 4)]
        for letters, expected in cases:
            with self.subTest(letters=letters):
                found, fail = collect()
                rules.check_positions("m", [question(f"q{i}", [c]) for i, c in enumerate(letters)], fail)
                self.assertEqual(len(found), expected, found)

    def test_multiple_answer_keys(self):
        cases = [
            ([["a", "c"], ["b"], ["b", "c", "d"]], 0),
            ([["a", "b", "c", "d"]], 2),                 # four right, and every option right
            ([["a", "b"], ["b", "c"], ["b", "d"]], 2),   # always two right, always b
            ([[]], 1),
        ]
        for keys, expected in cases:
            with self.subTest(keys=keys):
                found, fail = collect()
                rules.check_multiple_keys("m", [question(f"q{i}", k, multiple=True) for i, k in enumerate(keys)], fail)
                self.assertEqual(len(found), expected, found)


class WhatIsAssessed(unittest.TestCase):
    LESSONS = {"l1": 1, "l2": 1, "l3": 2, "l4": 6}

    def test_own_course_share_and_coverage(self):
        gating = rules.Assessment("q2", "m", "gating", 2, 60,
                                  [question("a", "a", lesson="l3"), question("b", "b", lesson="l3"),
                                   question("c", "c", lesson="l3"), question("d", "d", lesson="l1"),
                                   question("e", "a", lesson="l2")])
        final = rules.Assessment("final", "m", "final", 0, 70, [question("f", "b", lesson="l4")])
        found, fail = collect()
        shares = rules.check_coverage("m", [gating, final], self.LESSONS, fail)
        self.assertEqual(found, [])
        self.assertEqual(shares, {"q2": (3, 5)})
        # One question fewer on its own course, one on a later course, an untagged one.
        gating.questions[0].lesson = "l4"
        gating.questions[1].lesson = ""
        found, fail = collect()
        rules.check_coverage("m", [gating], self.LESSONS, fail)
        self.assertEqual(len(found), 3, found)   # later course, untagged, 1 of 5 on its own course

    def test_lessons_never_assessed_are_reported(self):
        found, fail = collect()
        rules.check_coverage("m", [rules.Assessment("q1", "m", "gating", 1, 60, [question("a", "a", lesson="l1")])],
                             self.LESSONS, fail)
        self.assertEqual(sorted(f.split("lesson ")[1].split(" ")[0] for f in found if "nowhere" in f), ["l2", "l3", "l4"])

    def test_the_same_question_twice_is_reported_whatever_its_case_accents_or_punctuation(self):
        a = rules.Assessment("q1", "m", "gating", 1, 60, [question("x", "a", prompt="Qu'est-ce qu'un dossier ?")])
        b = rules.Assessment("final", "m", "final", 0, 70, [question("y", "b", prompt="qu’est ce qu’un DOSSIER?")])
        c = rules.Assessment("q2", "m", "gating", 2, 60, [question("z", "b", prompt="Qu'est-ce qu'un fichier ?")])
        found, fail = collect()
        rules.check_duplicates([a, b, c], fail)
        self.assertEqual(len(found), 2, found)  # French and English prompts of y
        self.assertTrue(all(f.startswith("y:") for f in found))

    def test_placement_needs_every_tier(self):
        lessons = {"l1": 1, "l3": 3, "l6": 6}
        cases = [("l1 l1 l3 l3 l6 l6", 0), ("l1 l1 l1 l3 l3 l6", 1), ("l1 l1 l1 l1 l1 l1", 2), ("l1 l1 l3 l3 l6 x", 2)]
        for tags, expected in cases:
            with self.subTest(tags=tags):
                section = rules.Assessment("placement m", "m", "placement", 0, 3,
                                           [question(f"p{i}", "a", lesson=t) for i, t in enumerate(tags.split())])
                found, fail = collect()
                rules.check_placement_tiers(section, lessons, fail)
                self.assertEqual(len(found), expected, found)

    def test_pass_mark_read_from_a_rule_text(self):
        cases = [("Progress in order (60% minimum).", [60]), ("(60\u00a0% minimum)", [60]),
                 ("60 % puis 70 %", [60, 70]), ("sans seuil", [])]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(rules.threshold_in_rule(text), expected)


if __name__ == "__main__":
    unittest.main()
