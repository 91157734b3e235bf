"""Checks that the programme's assessments measure knowledge rather than reward a pattern.

Options are shown in their stored order, so the stored order is what a guesser exploits: a learner
who always picks the same letter, or the longest or shortest option, must fail every gating quiz and
final exam. The other rules keep the assessments honest about what they certify: each gating quiz
mostly tests its own course, every lesson is tested somewhere, nothing is asked twice, the placement
test holds items of every tier, the pass marks are the ones the enrolment rules announce, and every
question explains its answer.

The functions take plain descriptions of the assessments (see `Question` and `Assessment`), report
problems through the `fail` callable they are given and return the figures the tool prints.
"""

import dataclasses
import re
import unicodedata

LETTERS = "abcdefgh"
# Each letter should be the right answer in about a quarter of a module's single-answer questions.
POSITION_SHARE = (0.20, 0.30)
# A multiple-answer question has at least one right and one wrong option, and never more than three
# right ones (beyond that "tick everything" comes close to passing).
MULTIPLE_RIGHT = (1, 3)
# A gating quiz certifies its own course: most of its questions are about that course.
OWN_COURSE_SHARE = 0.6
# Tiers of a module's courses, as the placement advice names them.
TIER_OF_COURSE = (("foundations", 1, 2), ("intermediate", 3, 5), ("expert", 6, 99))
PLACEMENT_PER_TIER = 2
# A placement section moves the learner on from this many right answers (the first head start).
PLACEMENT_HEAD_START_FROM = 3
# Words that announce a wrong option ("always", "never"…) or, used only on right ones, a right one.
# Plain quantifiers ("all the recipients") give nothing away and are not counted.
ABSOLUTE_WORDS = re.compile(
    r"\b(toujours|jamais|seulement|uniquement|aucune?|always|never|only|none)\b", re.IGNORECASE)


@dataclasses.dataclass
class Question:
    qid: str
    multiple: bool
    options: list          # French labels, plain text, in stored order
    correct: list          # letters of the right options
    points: int = 1
    prompt: tuple = ("", "")  # French and English prompts, plain text
    lesson: str = ""       # id of the lesson the question assesses ("" when untagged)
    explained: bool = False


@dataclasses.dataclass
class Assessment:
    aid: str
    module: str
    kind: str              # "gating", "final" or "placement"
    course: int            # number of the course the gating quiz closes; 0 otherwise
    threshold: int         # percentage needed to pass (placement: right answers to move on)
    questions: list


def tier(course_number):
    for name, low, high in TIER_OF_COURSE:
        if low <= course_number <= high:
            return name
    return "none"


# ---------------------------------------------------------------------------------------------
# Strategies that ignore the question.

def _plain_length(label):
    return len(label.strip())


def strategy_choice(question, strategy):
    """The option letter a guesser following the strategy picks."""
    if strategy in LETTERS:
        return strategy if LETTERS.index(strategy) < len(question.options) else None
    lengths = [_plain_length(o) for o in question.options]
    target = max(lengths) if strategy == "longest" else min(lengths)
    # Among equal lengths the guesser takes the first; a tie still gives the pattern away.
    return LETTERS[lengths.index(target)]


STRATEGIES = ("a", "b", "c", "d", "longest", "shortest")


def strategy_score(assessment, strategy):
    """Percentage (or, for placement, the count of right answers) a guesser obtains."""
    earned = total = 0
    for q in assessment.questions:
        total += q.points
        if q.correct == [strategy_choice(q, strategy)]:
            earned += q.points
    if assessment.kind == "placement":
        return earned
    return round(100 * earned / total) if total else 0


def check_strategies(assessment, fail):
    best = 0
    for strategy in STRATEGIES:
        score = strategy_score(assessment, strategy)
        best = max(best, score)
        if score >= assessment.threshold:
            unit = " right answers" if assessment.kind == "placement" else " %"
            fail(assessment.aid, f"always answering '{strategy}' passes ({score}{unit}, "
                                 f"pass mark {assessment.threshold}{unit})")
    return best


# ---------------------------------------------------------------------------------------------
# Positions of the right answer.

def position_shares(questions):
    single = [q for q in questions if not q.multiple]
    counts = {letter: 0 for letter in LETTERS[:4]}
    for q in single:
        counts[q.correct[0]] = counts.get(q.correct[0], 0) + 1
    return counts, len(single)


def check_positions(where, questions, fail):
    counts, total = position_shares(questions)
    if not total:
        return counts, total
    for letter in LETTERS[:4]:
        share = counts[letter] / total
        if not POSITION_SHARE[0] <= share <= POSITION_SHARE[1]:
            fail(where, f"'{letter}' is right in {counts[letter]} of {total} single-answer questions "
                        f"({share:.0%}, expected {POSITION_SHARE[0]:.0%} to {POSITION_SHARE[1]:.0%})")
    return counts, total


def check_multiple_keys(where, questions, fail):
    """Right options of multiple-answer questions: 1 to 3, never all, and not always the same shape."""
    multiple = [q for q in questions if q.multiple]
    for q in multiple:
        if not MULTIPLE_RIGHT[0] <= len(q.correct) <= MULTIPLE_RIGHT[1]:
            fail(q.qid, f"{len(q.correct)} right options, expected {MULTIPLE_RIGHT[0]} to {MULTIPLE_RIGHT[1]}")
        if len(q.correct) >= len(q.options):
            fail(q.qid, "every option is right")
    if len(multiple) >= 3:
        if len({len(q.correct) for q in multiple}) == 1:
            fail(where, f"all {len(multiple)} multiple-answer questions have {len(multiple[0].correct)} right options")
        for letter in LETTERS[:4]:
            if all(letter in q.correct for q in multiple):
                fail(where, f"'{letter}' is right in every multiple-answer question")
    return multiple


# ---------------------------------------------------------------------------------------------
# What the questions assess.

def normalised(text):
    text = unicodedata.normalize("NFKD", text.lower())
    text = "".join(c for c in text if not unicodedata.combining(c))
    return " ".join(re.findall(r"\w+", text))


def check_duplicates(assessments, fail):
    seen = {}
    for a in assessments:
        for q in a.questions:
            for lang, prompt in zip(("fr", "en"), q.prompt):
                key = (lang, normalised(prompt))
                if key in seen:
                    fail(q.qid, f"asks the same as {seen[key]} ({lang})")
                else:
                    seen[key] = q.qid


def check_coverage(module, assessments, lesson_courses, fail):
    """lesson_courses maps each lesson id of the module to the number of its course."""
    assessed = set()
    shares = {}
    for a in assessments:
        for q in a.questions:
            if q.lesson not in lesson_courses:
                fail(q.qid, f"names no lesson of {module} it assesses (lesson: {q.lesson or 'missing'})")
                continue
            assessed.add(q.lesson)
            if a.kind == "gating" and lesson_courses[q.lesson] > a.course:
                fail(q.qid, f"assesses {q.lesson}, taught after the course its quiz closes")
        if a.kind == "gating":
            own = sum(1 for q in a.questions if lesson_courses.get(q.lesson) == a.course)
            shares[a.aid] = (own, len(a.questions))
            if own < OWN_COURSE_SHARE * len(a.questions):
                fail(a.aid, f"{own} of {len(a.questions)} questions on its own course "
                            f"(at least {OWN_COURSE_SHARE:.0%} expected)")
    for lesson in sorted(set(lesson_courses) - assessed):
        fail(module, f"lesson {lesson} is assessed nowhere")
    return shares


def placement_tiers(section, lesson_courses):
    counts = {name: 0 for name, _, _ in TIER_OF_COURSE}
    for q in section.questions:
        name = tier(lesson_courses.get(q.lesson, 0))
        if name in counts:
            counts[name] += 1
    return counts


def check_placement_tiers(section, lesson_courses, fail):
    counts = placement_tiers(section, lesson_courses)
    for q in section.questions:
        if q.lesson not in lesson_courses:
            fail(q.qid, f"names no lesson of {section.module} (lesson: {q.lesson or 'missing'})")
    for name, count in counts.items():
        if count < PLACEMENT_PER_TIER:
            fail(section.aid, f"{count} {name} items, at least {PLACEMENT_PER_TIER} expected")
    return counts


def check_explanations(assessments, fail):
    for a in assessments:
        for q in a.questions:
            if not q.explained:
                fail(q.qid, "needs an explanation in French and English")


def absolute_word_shares(assessments):
    """(wrong options with an absolute word, wrong options, right ones with one, right ones)."""
    wrong = wrong_abs = right = right_abs = 0
    for a in assessments:
        for q in a.questions:
            for index, label in enumerate(q.options):
                found = bool(ABSOLUTE_WORDS.search(label))
                if LETTERS[index] in q.correct:
                    right, right_abs = right + 1, right_abs + found
                else:
                    wrong, wrong_abs = wrong + 1, wrong_abs + found
    return wrong_abs, wrong, right_abs, right


def threshold_in_rule(rule_text):
    """The percentages a rule text announces, in the order they appear."""
    return [int(n) for n in re.findall(r"(\d+)\s*(?:\u00a0|\u202f)?%", rule_text)]
