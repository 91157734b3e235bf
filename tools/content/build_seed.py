#!/usr/bin/env python3
"""Builds the shipped seed assets from the editable programme content.

Lessons are long bilingual HTML texts; editing them inside JSON strings is error-prone, so the
content is written as YAML under content/ and this tool writes the three assets the application
reads:

    content/reference.yaml        -> assets/seed/reference.json
    content/courses/*.yaml        -> assets/seed/courses.json
    content/covers/*.svg             (inlined as data URIs)
    content/placement.yaml        -> assets/seed/placement.json

    content/illustrations/*.svg      (inlined in lessons as data URIs)

It sets French typography (no-break spaces, one apostrophe) so that authors need not type invisible
characters, computes each module's study time from its words and questions, and refuses content
that the application would reject or that breaks the programme's rules (structure in numbered
courses, ids, correct options, both languages present, lesson HTML that only uses the tags the lesson
view renders, tags balanced, lesson length, illustrations with a text alternative, quizzes whose
right answer is too often the longest option), applies the assessment rules of assessment_rules.py
(no pattern passes a quiz, each quiz tests its own course, every question explained…), and reports
word counts and, with --figures, how the assessments resist guessing.

Usage: tools/content/build_seed.py [--check] [--stats] [--figures]
    --check    write nothing; fail when a committed asset differs from what the content gives
    --stats    print the word count of every lesson
    --figures  print how the assessments resist guessing (right-answer positions, best score of a
               pattern, questions on their own course, placement tiers), even when a rule fails
"""

import argparse
import base64
import html.parser
import json
import math
import pathlib
import re
import sys
import urllib.parse

import yaml

import assessment_rules as rules

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
SEED = ROOT / "assets" / "seed"

LESSON_WORDS = (300, 700)
# A module is a series of numbered courses in three tiers: the placement advice speaks of the
# gateway tests after Course 2 and Course 5, and a head start opens the first 2 or 5 gated sections,
# so a module needs at least six courses for every tier to exist.
SECTIONS = (6, 7)
SECTION_LESSONS = (1, 3)
GATING_QUESTIONS = (4, 6)
EXAM_QUESTIONS = (10, 12)
EXAM_THRESHOLD = 70
# Two items per tier of a module (foundations, intermediate, expert), at most one more.
PLACEMENT_QUESTIONS = (6, 7)
# The enrolment rules tell the learner the pass mark of the gating quizzes; the quizzes must keep it.
RULE_TEXTS = ROOT / "src" / "i18n" / "strings_learning.cpp"
RULE_KEY = "enrollment.ruleSequential"
SECTION_LABEL = {"fr": "Cours {n}\u00a0: ", "en": "Course {n}: "}
# The tiers the placement advice names; each module's first lesson explains them.
TIERS = {"fr": ("Socle", "Approfondissement", "Expertise"), "en": ("Foundations", "Intermediate", "Expert")}
# Technical terms that belong to the expert tier (Course 6 onwards), where they are explained; the
# foundations and intermediate courses say the same things in plain words.
EXPERT_TIER_FROM = 6
JARGON = re.compile(r"\bAPI\b|PDF/A|non-r[ée]pudiation|\bMVP\b|minimum viable", re.IGNORECASE)
FINAL_SECTION = {"fr": "Évaluation finale", "en": "Final assessment"}
# A learner who picks the longest option should not pass: above one question in two the quizzes
# test guessing rather than knowledge. The aim is about one in four (one option in four).
LONGEST_SHARE_LIMIT = 0.5
# Measured reading speed of the programme's learners, and the time to read, answer and review one
# question.
WORDS_PER_MINUTE = 130
MINUTES_PER_QUESTION = 1.5

# Tags a lesson may use; void elements need no closing tag.
LESSON_TAGS = {
    "h2", "h3", "h4", "p", "ul", "ol", "li", "strong", "em", "b", "i", "a", "br", "blockquote",
    "table", "thead", "tbody", "tr", "th", "td", "iframe", "code", "small", "img",
}
VOID_TAGS = {"br", "img"}

errors = []
# What the assessment rules look at once everything is built: every quiz, final exam and placement
# section, and for each module the number of the course that teaches each lesson.
assessments = []
module_lessons = {}


def fail(where, message):
    errors.append(f"{where}: {message}")


# ---------------------------------------------------------------------------------------------
# Typography. Authors type ordinary spaces and straight apostrophes; the shipped text carries the
# no-break spaces of French typography so that a line never starts with ":" or "»", and one
# apostrophe (’) in both languages, as the interface texts do. Tags and <code> are left alone.

NNBSP = "\u202f"  # narrow no-break space: before ; ? ! and inside « »
NBSP = "\u00a0"   # no-break space: before : and %, after n°
SPACES = " \u00a0\u202f"


def _french_text(text):
    text = re.sub(rf"[{SPACES}]+([;?!])", NNBSP + r"\1", text)
    text = re.sub(rf"[{SPACES}]+:", NBSP + ":", text)
    text = re.sub(rf"[{SPACES}]+%", NBSP + "%", text)
    text = re.sub(r"(\d)%", r"\1" + NBSP + "%", text)
    text = re.sub(rf"«[{SPACES}]*", "«" + NNBSP, text)
    text = re.sub(rf"[{SPACES}]*»", NNBSP + "»", text)
    text = re.sub(rf"\b([nN]°)[{SPACES}]*(?=\w)", r"\1" + NBSP, text)
    return text


def _each_text_run(html_text, change):
    """Applies change to the text between tags, outside <code> elements, and to text alternatives."""
    out, in_code = [], 0
    for part in re.split(r"(<[^>]*>)", html_text):
        if part.startswith("<"):
            tag = re.match(r"<(/?)\s*([a-zA-Z0-9]+)", part)
            if tag and tag.group(2).lower() == "code":
                in_code += -1 if tag.group(1) else 1
            # An illustration's text alternative is read aloud like the text around it.
            part = re.sub(r'(alt=")([^"]*)(")', lambda m: m.group(1) + change(m.group(2)) + m.group(3), part)
            out.append(part)
        else:
            out.append(part if in_code else change(part))
    return "".join(out)


def typeset(text, lang):
    def change(run):
        run = run.replace("'", "’")
        return _french_text(run) if lang == "fr" else run
    return _each_text_run(text, change)


def check_typography(where, text, lang):
    """Reports what typesetting cannot repair: French punctuation glued to the word before it."""
    if lang != "fr":
        return
    runs = []
    _each_text_run(text, lambda run: runs.append(run) or run)
    for run in runs:
        run = re.sub(r"&#?\w+;", " ", run)
        for m in re.finditer(r"\w([;?!:])(?=\s|$)", run):
            fail(where, f"missing space before '{m.group(1)}' in …{run[max(0, m.start() - 20):m.end() + 5]}…")


# ---------------------------------------------------------------------------------------------

class TagChecker(html.parser.HTMLParser):
    """Collects text and checks that every tag is allowed and closed in order."""

    def __init__(self, where):
        super().__init__(convert_charrefs=True)
        self.where = where
        self.stack = []
        self.text = []
        self.images = 0

    def handle_starttag(self, tag, attrs):
        if tag not in LESSON_TAGS:
            fail(self.where, f"tag <{tag}> is not allowed")
        attrs = dict(attrs)
        if tag == "a" and not attrs.get("href"):
            fail(self.where, "link without href")
        if tag == "iframe" and not re.search(r"youtube\.com/embed/[A-Za-z0-9_-]{11}", attrs.get("src") or ""):
            fail(self.where, "iframe is not a video embed address")
        if tag == "img":
            self.images += 1
            if not (attrs.get("src") or "").startswith("data:image/svg+xml"):
                fail(self.where, "an image must be an inline SVG illustration")
            if len((attrs.get("alt") or "").split()) < 4:
                fail(self.where, "an illustration needs a text alternative that describes it")
        if tag not in VOID_TAGS:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID_TAGS:
            fail(self.where, f"<{tag}/> must not be self-closed")
        else:
            self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if tag in VOID_TAGS:
            return
        if not self.stack or self.stack[-1] != tag:
            fail(self.where, f"</{tag}> closes <{self.stack[-1] if self.stack else 'nothing'}>")
            return
        self.stack.pop()

    def handle_data(self, data):
        self.text.append(data)

    def close(self):
        super().close()
        if self.stack:
            fail(self.where, f"unclosed tags {self.stack}")


def check_html(where, body):
    checker = TagChecker(where)
    checker.feed(body)
    checker.close()
    return " ".join(checker.text), checker.images


def word_count(text):
    # Words as a reader counts them: elisions such as l'administration and d'un count as one.
    return len(re.findall(r"[\w’'-]+", text))


def plain(text):
    return re.sub(r"<[^>]*>", "", text)


def localized(where, value, allow_empty=False):
    if not isinstance(value, dict) or set(value) != {"fr", "en"}:
        fail(where, f"expected an object with fr and en, got {value!r}")
        return {"fr": "", "en": ""}
    out = {}
    for lang in ("fr", "en"):
        if not isinstance(value[lang], str) or (not allow_empty and not value[lang].strip()):
            fail(where, f"{lang} text is missing")
        text = str(value[lang]).strip()
        check_typography(f"{where} ({lang})", text, lang)
        out[lang] = typeset(text, lang)
    return out


def svg_uri(svg):
    return "data:image/svg+xml;base64," + base64.b64encode(svg.encode("utf-8")).decode("ascii")


def cover_uri(where, cover):
    svg = (CONTENT / "covers" / cover["file"]).read_text(encoding="utf-8").strip()
    if cover.get("encoding", "base64") == "base64":
        return svg_uri(svg)
    return "data:image/svg+xml;charset=utf-8," + urllib.parse.quote(svg, safe=" =:/;,'")


def inline_illustrations(where, body):
    """Lessons name their pictures as illustration:FILE; the shipped HTML carries them inline so
    that they show offline and need no resource download."""
    def replace(m):
        path = CONTENT / "illustrations" / m.group(1)
        if not path.is_file():
            fail(where, f"no illustration {m.group(1)}")
            return m.group(0)
        svg = path.read_text(encoding="utf-8").strip()
        if "<script" in svg or "href=\"http" in svg:
            fail(where, f"illustration {m.group(1)} must be a plain drawing")
        return f'src="{svg_uri(svg)}"'
    return re.sub(r'src="illustration:([\w.-]+\.svg)"', replace, body)


def section_value(label, form):
    # The application accepts a section label as an object or as the serialised JSON of one.
    if form == "json-string":
        return json.dumps(label, ensure_ascii=False)
    return label


def build_question(where, quiz_id, number, q, fairness, records):
    qid = q.get("id", f"{quiz_id}-{number}")
    options = []
    for index, option in enumerate(q["options"]):
        letter = "abcdefgh"[index]
        options.append({"id": f"{qid}-{letter}", "label": localized(f"{where} option {letter}", option)})
    correct = [f"{qid}-{letter}" for letter in q["correct"]]
    known = {o["id"] for o in options}
    if not correct or any(c not in known for c in correct):
        fail(where, f"correct options {q['correct']} not among the options")
    kind = q.get("type", "multiple" if len(correct) > 1 else "single")
    if kind != "multiple" and len(correct) != 1:
        fail(where, "a single-choice question needs exactly one correct option")
    if not 3 <= len(options) <= 5:
        fail(where, "a question needs three to five options")
    if kind == "multiple":
        fairness["multiple"] += 1
        if len(options) - len(correct) < 2:
            fairness["one_wrong"].append(qid)
    elif len(correct) == 1:
        fairness["single"] += 1
        if is_longest(correct[0], options):
            fairness["longest"].append(qid)
    out = {
        "id": qid,
        "type": kind,
        "prompt": localized(f"{where} prompt", q["prompt"]),
        "options": options,
        "correctOptionIds": correct,
        "points": q.get("points", 1),
    }
    if "context" in q:
        out["context"] = localized(f"{where} context", q["context"])
    if "explanation" in q:
        out["explanation"] = localized(f"{where} explanation", q["explanation"])
    records.append(question_record(qid, kind == "multiple", options, q, out))
    return out


def question_record(qid, multiple, options, source, built):
    """What the assessment rules need to know of a question."""
    return rules.Question(
        qid=qid, multiple=multiple,
        options=[plain(o["label"]["fr"]) for o in options],
        correct=list(source["correct"]),
        points=source.get("points", 1),
        prompt=(plain(built["prompt"]["fr"]), plain(built["prompt"]["en"])),
        lesson=source.get("lesson", ""),
        explained="explanation" in built and all(built["explanation"][lang].strip() for lang in ("fr", "en")))


def is_longest(correct_id, options):
    """Whether the right option is strictly longer, in French, than every other one."""
    lengths = {o["id"]: len(plain(o["label"]["fr"])) for o in options}
    return all(lengths[correct_id] > n for oid, n in lengths.items() if oid != correct_id)


def build_quiz(where, quiz_id, quiz, section, final, fairness, records):
    questions = [build_question(f"{where} question {n}", quiz_id, n, q, fairness, records)
                 for n, q in enumerate(quiz["questions"], start=1)]
    low, high = EXAM_QUESTIONS if final else GATING_QUESTIONS
    if not low <= len(questions) <= high:
        fail(where, f"{len(questions)} questions, expected {low} to {high}")
    if final and quiz.get("passThreshold") != EXAM_THRESHOLD:
        fail(where, f"a final exam needs passThreshold {EXAM_THRESHOLD}")
    out = {
        "id": quiz_id,
        "version": quiz.get("version", 1),
        "title": localized(f"{where} title", quiz["title"]),
        "questions": questions,
    }
    if section is not None:
        out["section"] = section
    out["requiredForCertificate"] = final
    if "passThreshold" in quiz:
        out["passThreshold"] = quiz["passThreshold"]
    out["revealAnswers"] = not final
    out["gatesProgression"] = not final
    return out


def build_lesson(where, lesson, section, stats):
    lesson_id = lesson.get("id")
    if not lesson_id:
        fail(where, "a lesson needs its id (learners' records refer to it)")
    body = {}
    for lang in ("fr", "en"):
        text = lesson[lang].strip()
        check_typography(f"{where} ({lang})", text, lang)
        text = inline_illustrations(f"{where} ({lang})", typeset(text, lang))
        plain_text, images = check_html(f"{where} ({lang})", text)
        words = word_count(plain_text)
        stats.append((lesson_id, lang, words, images))
        if not LESSON_WORDS[0] <= words <= LESSON_WORDS[1]:
            fail(f"{where} ({lang})", f"{words} words, expected {LESSON_WORDS[0]} to {LESSON_WORDS[1]}")
        body[lang] = text
    out = {
        "id": lesson_id,
        "title": localized(f"{where} title", lesson["title"]),
        "body": body,
        "imageRefs": [],
    }
    if section is not None:
        out["section"] = section
    return out


def check_section_label(where, number, label):
    for lang in ("fr", "en"):
        prefix = SECTION_LABEL[lang].format(n=number)
        if not label[lang].startswith(prefix) or len(label[lang]) <= len(prefix):
            fail(where, f"{lang} label must read '{prefix}…', not '{label[lang]}'")


def check_tiers(where, lesson):
    for lang in ("fr", "en"):
        missing = [tier for tier in TIERS[lang] if tier not in lesson["body"][lang]]
        if missing:
            fail(where, f"the module's first lesson must present its tiers ({lang}: {', '.join(missing)})")


def check_jargon(where, text):
    for m in JARGON.finditer(plain(text)):
        fail(where, f"'{m.group(0)}' belongs to the expert tier (Course {EXPERT_TIER_FROM} onwards)")


def estimated_minutes(course):
    words = sum(word_count(plain(lesson["body"]["fr"])) for lesson in course["lessons"])
    questions = sum(len(quiz["questions"]) for quiz in course["quizzes"])
    minutes = words / WORDS_PER_MINUTE + questions * MINUTES_PER_QUESTION
    return int(math.ceil(minutes / 5) * 5)


def build_course(path, stats, fairness):
    src = yaml.safe_load(path.read_text(encoding="utf-8"))
    cid = src["id"]
    where = path.name
    lessons, quizzes = [], []

    def add_lesson(lesson, section):
        lessons.append(build_lesson(f"{where} {lesson.get('id')}", lesson, section, stats))

    for lesson in src.get("lessons", []):
        add_lesson(lesson, None)
    form = src.get("sectionForm", "object")
    sections = src["sections"]
    if not SECTIONS[0] <= len(sections) <= SECTIONS[1]:
        fail(where, f"a module needs {SECTIONS[0]} to {SECTIONS[1]} courses, not {len(sections)}")
    for number, sec in enumerate(sections, start=1):
        label = localized(f"{where} section {number}", sec["label"])
        check_section_label(f"{where} section {number}", number, label)
        value = section_value(label, form)
        if not SECTION_LESSONS[0] <= len(sec["lessons"]) <= SECTION_LESSONS[1]:
            fail(f"{where} section {number}", f"a course needs {SECTION_LESSONS[0]} to {SECTION_LESSONS[1]} lessons")
        for lesson in sec["lessons"]:
            add_lesson(lesson, value)
            module_lessons.setdefault(cid, {})[lesson.get("id")] = number
            if number < EXPERT_TIER_FROM:
                check_jargon(f"{where} {lesson.get('id')}", lesson["fr"] + lesson["en"])
        if number < EXPERT_TIER_FROM:
            check_jargon(f"{where} section {number} quiz", json.dumps(sec["quiz"], ensure_ascii=False))
        qid = sec["quiz"].get("id")
        if not qid:
            fail(f"{where} section {number}", "the quiz needs its id (attempts refer to it)")
        records = []
        quizzes.append(build_quiz(f"{where} {qid}", qid, sec["quiz"], value, False, fairness, records))
        assessments.append(rules.Assessment(qid, cid, "gating", number, quizzes[-1].get("passThreshold", 50), records))
    final_id = f"{cid}-final"
    records = []
    quizzes.append(build_quiz(f"{where} {final_id}", final_id, src["final"],
                              section_value(FINAL_SECTION, form), True, fairness, records))
    assessments.append(rules.Assessment(final_id, cid, "final", 0, quizzes[-1].get("passThreshold", 50), records))
    if lessons:
        check_tiers(f"{where} {lessons[0]['id']}", lessons[0])
    if not src.get("sequentialUnlock"):
        fail(where, "a module opens its courses one after the other (sequentialUnlock)")

    course = {
        "id": cid,
        "version": src.get("version", 1),
        "title": localized(f"{where} title", src["title"]),
        "description": localized(f"{where} description", src["description"]),
        "imageUrl": cover_uri(where, src["cover"]),
        "estimatedMinutes": 0,
        "lessons": lessons,
        "quizzes": quizzes,
    }
    course["estimatedMinutes"] = estimated_minutes(course)
    if src.get("sequentialUnlock"):
        course["sequentialUnlock"] = True
    course["certificateStatement"] = localized(f"{where} certificateStatement", src["certificateStatement"])
    return course


def unique(where, ids):
    seen = set()
    for i in ids:
        if i in seen:
            fail(where, f"duplicate id {i}")
        seen.add(i)


def check_shipped_ids(kind, ids):
    """Ids that have shipped once stay: learners' records refer to them."""
    path = CONTENT / "shipped-ids.txt"
    if not path.exists():
        return
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.split("#")[0].strip()
        if line.startswith(kind + " "):
            shipped = line.split(" ", 1)[1]
            if shipped not in ids:
                fail(kind, f"{shipped} has shipped before and must keep its id")


def build_courses(stats, fairness):
    courses = [build_course(p, stats, fairness) for p in sorted((CONTENT / "courses").glob("*.yaml"))]
    ids = [c["id"] for c in courses]
    unique("courses", ids)
    for n, cid in enumerate(ids, start=1):
        if not re.fullmatch(rf"[a-z0-9-]+-m{n}", cid):
            fail("courses", f"module {n} has id {cid}, which must end in -m{n}")
    every = [x["id"] for c in courses for x in c["lessons"] + c["quizzes"]]
    every += [q["id"] for c in courses for z in c["quizzes"] for q in z["questions"]]
    unique("courses", every)
    check_shipped_ids("course", set(every) | set(ids))
    total = fairness["single"]
    share = len(fairness["longest"]) / total if total else 0
    if share > LONGEST_SHARE_LIMIT:
        fail("quizzes", f"the right answer is the longest option in {len(fairness['longest'])} of {total} "
                        f"single-answer questions ({share:.0%}, limit {LONGEST_SHARE_LIMIT:.0%})")
    return {"courses": courses}


def build_reference():
    src = yaml.safe_load((CONTENT / "reference.yaml").read_text(encoding="utf-8"))
    regions = [{"id": r["id"], "name": localized(f"region {r['id']}", r["name"]), "version": r.get("version", 1)}
               for r in src["regions"]]
    administrations = []
    for group in src["groups"]:
        heading = localized("group", group["group"])
        for a in group["administrations"]:
            administrations.append({
                "id": a["id"],
                "name": localized(f"administration {a['id']}", a["name"]),
                "group": heading,
                "version": a.get("version", 1),
            })
    unique("regions", [r["id"] for r in regions])
    unique("administrations", [a["id"] for a in administrations])
    check_shipped_ids("reference", {r["id"] for r in regions} | {a["id"] for a in administrations})
    return {"administrations": administrations, "regions": regions}


def build_placement(course_ids, fairness):
    src = yaml.safe_load((CONTENT / "placement.yaml").read_text(encoding="utf-8"))
    sections = []
    for sec in src["sections"]:
        cid = sec["courseId"]
        if cid not in course_ids:
            fail("placement", f"section names unknown module {cid}")
        questions, records = [], []
        for n, q in enumerate(sec["questions"], start=1):
            qid = f"pl-{cid}-{n}"
            options = [{"id": f"{qid}-{'abcd'[i]}", "label": localized(f"placement {qid}", o)}
                       for i, o in enumerate(q["options"])]
            if not 3 <= len(options) <= 4:
                fail(f"placement {qid}", "three or four options expected")
            question = {
                "id": qid,
                "prompt": localized(f"placement {qid} prompt", q["prompt"]),
                "options": options,
                "correctOptionId": f"{qid}-{q['correct']}",
            }
            if "explanation" in q:
                question["explanation"] = localized(f"placement {qid} explanation", q["explanation"])
            questions.append(question)
            records.append(question_record(qid, False, options, dict(q, correct=[q["correct"]]), question))
            if q["correct"] not in "abcd"[: len(options)]:
                fail(f"placement {qid}", "correct option not among the options")
            elif is_longest(f"{qid}-{q['correct']}", options):
                fairness["longest"].append(qid)
        if not PLACEMENT_QUESTIONS[0] <= len(questions) <= PLACEMENT_QUESTIONS[1]:
            fail(f"placement {cid}", f"{len(questions)} questions, expected {PLACEMENT_QUESTIONS[0]} "
                                     f"to {PLACEMENT_QUESTIONS[1]}")
        assessments.append(rules.Assessment(f"placement {cid}", cid, "placement", 0,
                                            rules.PLACEMENT_HEAD_START_FROM, records))
        sections.append({"courseId": cid, "title": localized(f"placement {cid} title", sec["title"]),
                         "questions": questions})
    missing = set(course_ids) - {s["courseId"] for s in sections}
    if missing:
        fail("placement", f"no section for {', '.join(sorted(missing))}")
    unique("placement", [q["id"] for s in sections for q in s["questions"]])
    count = sum(len(s["questions"]) for s in sections)
    share = len(fairness["longest"]) / count if count else 0
    if share > LONGEST_SHARE_LIMIT:
        fail("placement", f"the right answer is the longest option in {len(fairness['longest'])} of {count} "
                          f"questions ({share:.0%}, limit {LONGEST_SHARE_LIMIT:.0%})")
    fairness["count"] = count
    return {"sections": sections}


def rule_text_thresholds():
    """The gating pass mark the enrolment rules announce, per language, read from the string table."""
    text = RULE_TEXTS.read_text(encoding="utf-8")
    m = re.search(r'\{"' + re.escape(RULE_KEY) + r'",\s*"((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)"\}', text)
    if not m:
        fail("rule text", f"{RULE_KEY} not found in {RULE_TEXTS.name}")
        return []
    return [rules.threshold_in_rule(m.group(1)), rules.threshold_in_rule(m.group(2))]


def check_assessments(sequential_modules):
    """Applies the assessment rules to everything built and returns the figures to print."""
    figures = {"positions": {}, "strategies": {}, "own": {}, "tiers": {}, "multiple": {}}
    announced = rule_text_thresholds()
    for per_language in announced:
        if len(per_language) != 1:
            fail("rule text", f"{RULE_KEY} must state one pass mark, states {per_language}")
    gating_mark = announced[0][0] if announced and len(announced[0]) == 1 else None
    for module, lessons in module_lessons.items():
        own = [a for a in assessments if a.module == module and a.kind != "placement"]
        questions = [q for a in own for q in a.questions]
        figures["positions"][module] = rules.check_positions(module, questions, fail)
        figures["multiple"][module] = rules.check_multiple_keys(module, questions, fail)
        figures["own"].update(rules.check_coverage(module, own, lessons, fail))
        for a in own:
            figures["strategies"][a.aid] = (rules.check_strategies(a, fail), a.threshold)
            if a.kind == "gating" and module in sequential_modules and a.threshold != gating_mark:
                fail(a.aid, f"passThreshold {a.threshold}, but the enrolment rules announce {gating_mark} %")
    placement = [a for a in assessments if a.kind == "placement"]
    if placement:
        figures["positions"]["placement"] = rules.check_positions(
            "placement", [q for a in placement for q in a.questions], fail)
    for a in placement:
        figures["strategies"][a.aid] = (rules.check_strategies(a, fail), a.threshold)
        figures["tiers"][a.module] = rules.check_placement_tiers(a, module_lessons.get(a.module, {}), fail)
    rules.check_duplicates(assessments, fail)
    rules.check_explanations(assessments, fail)
    figures["absolute"] = rules.absolute_word_shares(assessments)
    return figures


def print_figures(figures):
    for where, (counts, total) in figures["positions"].items():
        spread = " ".join(f"{letter} {counts[letter]}" for letter in "abcd")
        print(f"right-answer positions {where}: {spread} of {total} single-answer questions")
    worst = {}
    for aid, (best, threshold) in figures["strategies"].items():
        worst[aid] = f"{best}/{threshold}"
    print("best pattern score / pass mark: " + ", ".join(f"{aid} {v}" for aid, v in worst.items()))
    own = sum(o for o, _ in figures["own"].values())
    total = sum(t for _, t in figures["own"].values())
    print(f"gating questions on their own course: {own} of {total}; lowest "
          + ", ".join(f"{aid} {o}/{t}" for aid, (o, t) in sorted(figures["own"].items(), key=lambda x: x[1][0] / x[1][1])[:3]))
    for module, counts in figures["tiers"].items():
        print(f"placement {module}: " + ", ".join(f"{n} {c}" for n, c in counts.items()))
    for module, multiple in figures["multiple"].items():
        sizes = {}
        for q in multiple:
            sizes[len(q.correct)] = sizes.get(len(q.correct), 0) + 1
        print(f"multiple-answer keys {module}: " + ", ".join(f"{n} right in {c}" for n, c in sorted(sizes.items())))
    wrong_abs, wrong, right_abs, right = figures["absolute"]
    print(f"absolute words: {wrong_abs} of {wrong} wrong options, {right_abs} of {right} right ones")


def new_fairness():
    return {"single": 0, "longest": [], "multiple": 0, "one_wrong": [], "count": 0}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--stats", action="store_true")
    parser.add_argument("--figures", action="store_true")
    args = parser.parse_args()

    stats = []
    fairness = new_fairness()
    courses = build_courses(stats, fairness)
    outputs = {"courses.json": courses}
    placement_fairness = new_fairness()
    # Each asset is built only once its source exists, so content can be written a piece at a time.
    if (CONTENT / "reference.yaml").exists():
        outputs["reference.json"] = build_reference()
    if (CONTENT / "placement.yaml").exists():
        outputs["placement.json"] = build_placement([c["id"] for c in courses["courses"]], placement_fairness)
    figures = check_assessments({c["id"] for c in courses["courses"] if c.get("sequentialUnlock")})
    if args.figures:
        print_figures(figures)
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1

    stale = []
    for name, data in outputs.items():
        text = json.dumps(data, ensure_ascii=False, indent=1) + "\n"
        target = SEED / name
        if args.check:
            if not target.exists() or target.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            target.write_text(text, encoding="utf-8")
    if stale:
        print("out of date: " + ", ".join(stale) + " (run tools/content/build_seed.py)", file=sys.stderr)
        return 1

    if args.stats:
        for lesson_id, lang, words, images in stats:
            print(f"{lesson_id:14} {lang} {words}" + (f" ({images} illustration)" if images else ""))
    for lang in ("fr", "en"):
        counts = [w for _, l, w, _ in stats if l == lang]
        if counts:
            print(f"{lang}: {len(counts)} lessons, min {min(counts)}, max {max(counts)}, total {sum(counts)}")
    illustrated = {lesson_id for lesson_id, _, _, images in stats if images}
    print(f"lessons with an illustration: {len(illustrated)}")
    for c in courses["courses"]:
        print(f"{c['id']}: {c['estimatedMinutes']} minutes")
    single = fairness["single"]
    print(f"quizzes: right answer is the longest option in {len(fairness['longest'])} of {single} "
          f"single-answer questions ({len(fairness['longest']) / max(single, 1):.0%}); "
          f"{len(fairness['one_wrong'])} of {fairness['multiple']} multiple-answer questions have one wrong option")
    if placement_fairness["count"]:
        print(f"placement: right answer is the longest option in {len(placement_fairness['longest'])} "
              f"of {placement_fairness['count']} questions")
    return 0


if __name__ == "__main__":
    sys.exit(main())
