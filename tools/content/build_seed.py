#!/usr/bin/env python3
"""Builds the shipped seed assets from the editable programme content.

Lessons are long bilingual HTML texts; editing them inside JSON strings is error-prone, so the
content is written as YAML under content/ and this tool writes the three assets the application
reads:

    content/reference.yaml        -> assets/seed/reference.json
    content/courses/*.yaml        -> assets/seed/courses.json
    content/covers/*.svg             (inlined as data URIs)
    content/placement.yaml        -> assets/seed/placement.json

It refuses content that the application would reject or that breaks the programme's rules
(structure, ids, correct options, both languages present, lesson HTML that only uses the tags the
lesson view renders, tags balanced, lesson length), and reports word counts.

Usage: tools/content/build_seed.py [--check] [--stats]
    --check  write nothing; fail when a committed asset differs from what the content gives
    --stats  print the word count of every lesson
"""

import argparse
import base64
import html.parser
import json
import pathlib
import re
import sys
import urllib.parse

import yaml

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
SEED = ROOT / "assets" / "seed"

LESSON_WORDS = (300, 700)
GATING_QUESTIONS = 5
EXAM_QUESTIONS = 10
FINAL_SECTION = {"fr": "Évaluation finale", "en": "Final assessment"}

# Tags a lesson may use; void elements need no closing tag.
LESSON_TAGS = {
    "h2", "h3", "h4", "p", "ul", "ol", "li", "strong", "em", "b", "i", "a", "br", "blockquote",
    "table", "thead", "tbody", "tr", "th", "td", "iframe", "code", "small",
}
VOID_TAGS = {"br"}

errors = []


def fail(where, message):
    errors.append(f"{where}: {message}")


class TagChecker(html.parser.HTMLParser):
    """Collects text and checks that every tag is allowed and closed in order."""

    def __init__(self, where):
        super().__init__(convert_charrefs=True)
        self.where = where
        self.stack = []
        self.text = []

    def handle_starttag(self, tag, attrs):
        if tag not in LESSON_TAGS:
            fail(self.where, f"tag <{tag}> is not allowed")
        attrs = dict(attrs)
        if tag == "a" and not attrs.get("href"):
            fail(self.where, "link without href")
        if tag == "iframe" and not re.search(r"youtube\.com/embed/[A-Za-z0-9_-]{11}", attrs.get("src") or ""):
            fail(self.where, "iframe is not a video embed address")
        if tag not in VOID_TAGS:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID_TAGS:
            fail(self.where, f"<{tag}/> must not be self-closed")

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
    return " ".join(checker.text)


def word_count(text):
    # Words as a reader counts them: elisions such as l'administration and d'un count as one.
    return len(re.findall(r"[\w’'-]+", text))


def localized(where, value, allow_empty=False):
    if not isinstance(value, dict) or set(value) != {"fr", "en"}:
        fail(where, f"expected an object with fr and en, got {value!r}")
        return {"fr": "", "en": ""}
    for lang in ("fr", "en"):
        if not isinstance(value[lang], str) or (not allow_empty and not value[lang].strip()):
            fail(where, f"{lang} text is missing")
    return {"fr": str(value["fr"]).strip(), "en": str(value["en"]).strip()}


def cover_uri(where, cover):
    svg = (CONTENT / "covers" / cover["file"]).read_text(encoding="utf-8").strip()
    if cover.get("encoding", "base64") == "base64":
        return "data:image/svg+xml;base64," + base64.b64encode(svg.encode("utf-8")).decode("ascii")
    return "data:image/svg+xml;charset=utf-8," + urllib.parse.quote(svg, safe=" =:/;,'")


def section_value(label, form):
    # The application accepts a section label as an object or as the serialised JSON of one.
    if form == "json-string":
        return json.dumps(label, ensure_ascii=False)
    return label


def build_question(where, quiz_id, number, q):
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
    return out


def build_quiz(where, quiz_id, quiz, section, final):
    questions = [build_question(f"{where} question {n}", quiz_id, n, q)
                 for n, q in enumerate(quiz["questions"], start=1)]
    expected = EXAM_QUESTIONS if final else GATING_QUESTIONS
    if len(questions) != expected:
        fail(where, f"{len(questions)} questions, expected {expected}")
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


def build_lesson(where, lesson_id, lesson, section, stats):
    body = {}
    for lang in ("fr", "en"):
        text = lesson[lang].strip()
        plain = check_html(f"{where} ({lang})", text)
        words = word_count(plain)
        stats.append((lesson_id, lang, words))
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


def build_course(path, stats):
    src = yaml.safe_load(path.read_text(encoding="utf-8"))
    cid = src["id"]
    where = path.name
    lessons, quizzes = [], []

    def add_lesson(lesson, section):
        lid = lesson.get("id", f"{cid}-l{len(lessons) + 1}")
        lessons.append(build_lesson(f"{where} {lid}", lid, lesson, section, stats))

    for lesson in src.get("lessons", []):
        add_lesson(lesson, None)
    form = src.get("sectionForm", "object")
    sections = src["sections"]
    if not 2 <= len(sections) <= 4:
        fail(where, "a module needs two to four sections")
    for number, sec in enumerate(sections, start=1):
        label = localized(f"{where} section {number}", sec["label"])
        value = section_value(label, form)
        if not 2 <= len(sec["lessons"]) <= 3:
            fail(f"{where} section {number}", "a section needs two or three lessons")
        for lesson in sec["lessons"]:
            add_lesson(lesson, value)
        qid = f"{cid}-q{number}"
        quizzes.append(build_quiz(f"{where} {qid}", qid, sec["quiz"], value, final=False))
    final_id = f"{cid}-final"
    quizzes.append(build_quiz(f"{where} {final_id}", final_id, src["final"],
                              section_value(FINAL_SECTION, form), final=True))

    course = {
        "id": cid,
        "version": src.get("version", 1),
        "title": localized(f"{where} title", src["title"]),
        "description": localized(f"{where} description", src["description"]),
        "imageUrl": cover_uri(where, src["cover"]),
        "estimatedMinutes": src["estimatedMinutes"],
        "lessons": lessons,
        "quizzes": quizzes,
    }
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


def build_courses(stats):
    courses = [build_course(p, stats) for p in sorted((CONTENT / "courses").glob("*.yaml"))]
    ids = [c["id"] for c in courses]
    unique("courses", ids)
    for n, cid in enumerate(ids, start=1):
        if not re.fullmatch(rf"[a-z0-9-]+-m{n}", cid):
            fail("courses", f"module {n} has id {cid}, which must end in -m{n}")
    every = [x["id"] for c in courses for x in c["lessons"] + c["quizzes"]]
    every += [q["id"] for c in courses for z in c["quizzes"] for q in z["questions"]]
    unique("courses", every)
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
    return {"administrations": administrations, "regions": regions}


def build_placement(course_ids):
    src = yaml.safe_load((CONTENT / "placement.yaml").read_text(encoding="utf-8"))
    sections = []
    for sec in src["sections"]:
        cid = sec["courseId"]
        if cid not in course_ids:
            fail("placement", f"section names unknown module {cid}")
        questions = []
        for n, q in enumerate(sec["questions"], start=1):
            qid = f"pl-{cid}-{n}"
            options = [{"id": f"{qid}-{'abcd'[i]}", "label": localized(f"placement {qid}", o)}
                       for i, o in enumerate(q["options"])]
            if not 3 <= len(options) <= 4:
                fail(f"placement {qid}", "three or four options expected")
            questions.append({
                "id": qid,
                "prompt": localized(f"placement {qid} prompt", q["prompt"]),
                "options": options,
                "correctOptionId": f"{qid}-{q['correct']}",
            })
            if q["correct"] not in "abcd"[: len(options)]:
                fail(f"placement {qid}", "correct option not among the options")
        if len(questions) != 5:
            fail(f"placement {cid}", "five questions expected")
        sections.append({"courseId": cid, "title": localized(f"placement {cid} title", sec["title"]),
                         "questions": questions})
    unique("placement", [q["id"] for s in sections for q in s["questions"]])
    return {"sections": sections}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--stats", action="store_true")
    args = parser.parse_args()

    stats = []
    courses = build_courses(stats)
    outputs = {"courses.json": courses}
    # Each asset is built only once its source exists, so content can be written a piece at a time.
    if (CONTENT / "reference.yaml").exists():
        outputs["reference.json"] = build_reference()
    if (CONTENT / "placement.yaml").exists():
        outputs["placement.json"] = build_placement({c["id"] for c in courses["courses"]})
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
        for lesson_id, lang, words in stats:
            print(f"{lesson_id:14} {lang} {words}")
    for lang in ("fr", "en"):
        counts = [w for _, l, w in stats if l == lang]
        if counts:
            print(f"{lang}: {len(counts)} lessons, min {min(counts)}, max {max(counts)}, total {sum(counts)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
