#!/usr/bin/env python3
"""Draws the lesson illustrations in content/illustrations/, one file per language.

The pictures are simple diagrams (boxes, arrows, labels) kept as code so that a wording change is a
one-line edit in both languages. Each is drawn on its own light card with dark text, so that it
reads the same on the light and the dark theme of the lesson page.

Usage: tools/content/draw_illustrations.py   (then run build_seed.py)
"""

import pathlib
from xml.sax.saxutils import escape

OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "illustrations"
FONT = "Public Sans, Arial, sans-serif"
INK, MUTED, CARD, EDGE = "#1E293B", "#475569", "#F5F7FB", "#C3CCDA"
BLUE, GREEN, AMBER, RED = "#1D4ED8", "#047857", "#B45309", "#B91C1C"


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" font-family="{FONT}">'
            f'<rect x="1" y="1" width="{width - 2}" height="{height - 2}" rx="12" fill="{CARD}" stroke="{EDGE}"/>'
            f'{body}</svg>\n')


def text(x, y, s, size=13, color=INK, weight="normal", anchor="start"):
    return (f'<text x="{x}" y="{y}" font-size="{size}" fill="{color}" font-weight="{weight}" '
            f'text-anchor="{anchor}">{escape(s)}</text>')


def box(x, y, w, h, title, lines=(), color=BLUE):
    out = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="8" fill="#FFFFFF" stroke="{color}" stroke-width="2"/>'
    out += text(x + w / 2, y + 22, title, 13, color, "bold", "middle")
    for i, line in enumerate(lines):
        out += text(x + w / 2, y + 42 + 16 * i, line, 11, MUTED, anchor="middle")
    return out


def arrow(x1, y1, x2, y2, color=MUTED):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{color}" stroke-width="2"/>'
            f'<polygon points="{x2},{y2} {x2 - 8},{y2 - 5} {x2 - 8},{y2 + 5}" fill="{color}"/>')


def chain(steps, width_each=120, gap=26, height=86, top=40, title=None):
    body = text(16, 26, title, 13, INK, "bold") if title else ""
    x = 16
    for i, (name, lines, color) in enumerate(steps):
        body += box(x, top, width_each, height, name, lines, color)
        if i + 1 < len(steps):
            body += arrow(x + width_each + 3, top + height / 2, x + width_each + gap - 3, top + height / 2)
        x += width_each + gap
    return svg(x - gap + 16, top + height + 16, body)


def folder(x, y, label, color=AMBER):
    return (f'<path d="M{x} {y + 4} h10 l4 4 h14 v14 h-28 z" fill="{color}" opacity="0.85"/>'
            + text(x + 36, y + 19, label, 13))


def folder_tree(names):
    budget, year, commitments, reports, memo = names
    body = folder(20, 16, budget) + folder(48, 46, year) + folder(76, 76, commitments) + folder(76, 106, reports)
    body += f'<rect x="106" y="140" width="18" height="22" rx="2" fill="#FFFFFF" stroke="{BLUE}" stroke-width="2"/>'
    body += text(132, 156, memo, 12, BLUE)
    for x, y1, y2 in ((34, 42, 62), (62, 72, 122), (90, 132, 152)):
        body += f'<path d="M{x} {y1} V{y2} h10" fill="none" stroke="{MUTED}" stroke-width="1.5"/>'
    body += f'<path d="M62 72 V92 h10" fill="none" stroke="{MUTED}" stroke-width="1.5"/>'
    return svg(420, 178, body)


def web_address(labels):
    protocol, domain, path, read = labels
    parts = [("https://", protocol, GREEN, 24, 76), ("www.minfi.gov.cm", domain, BLUE, 100, 156), ("/actualites", path, AMBER, 256, 96)]
    body = ""
    for s, label, color, x, w in parts:
        body += f'<rect x="{x}" y="24" width="{w}" height="34" rx="6" fill="#FFFFFF" stroke="{color}" stroke-width="2"/>'
        body += text(x + w / 2, 46, s, 14, INK, "bold", "middle")
        body += f'<line x1="{x + w / 2}" y1="60" x2="{x + w / 2}" y2="76" stroke="{color}" stroke-width="2"/>'
        body += text(x + w / 2, 92, label, 12, color, "bold", "middle")
    body += arrow(250, 112, 110, 112, BLUE).replace(f'points="110,112 102,107 102,117"', 'points="110,112 118,107 118,117"')
    body += text(180, 132, read, 11, MUTED, anchor="middle")
    return svg(376, 146, body)


def computer_parts(items):
    body = ""
    for i, (name, lines, color) in enumerate(items):
        body += box(16 + i * 150, 16, 136, 92, name, lines, color)
    return svg(16 + 3 * 150, 124, body)


def attachment(labels):
    to, subject, subject_text, attach_label, file_name, body_text = labels
    body = f'<rect x="16" y="16" width="408" height="170" rx="8" fill="#FFFFFF" stroke="{EDGE}" stroke-width="2"/>'
    body += text(30, 42, to, 12, MUTED) + text(100, 42, "a.ngono@minfi.gov.cm", 12)
    body += f'<line x1="30" y1="52" x2="410" y2="52" stroke="{EDGE}"/>'
    body += text(30, 72, subject, 12, MUTED) + text(100, 72, subject_text, 12)
    body += f'<line x1="30" y1="82" x2="410" y2="82" stroke="{EDGE}"/>'
    body += f'<rect x="30" y="92" width="210" height="30" rx="15" fill="#E8EEFB" stroke="{BLUE}"/>'
    body += (f'<path d="M46 99 v12 a4 4 0 0 0 8 0 v-14 a2.5 2.5 0 0 0 -5 0 v13" fill="none" '
             f'stroke="{BLUE}" stroke-width="1.8"/>')
    body += text(64, 112, file_name, 12, BLUE, "bold")
    body += text(252, 112, attach_label, 11, MUTED)
    body += text(30, 150, body_text, 12)
    return svg(440, 202, body)


def two_factor(labels):
    know, know_sub, have, have_sub, access = labels
    body = box(16, 16, 150, 76, know, know_sub, BLUE)
    body += text(186, 60, "+", 24, INK, "bold", "middle")
    body += box(206, 16, 150, 76, have, have_sub, GREEN)
    body += arrow(362, 54, 392, 54)
    body += f'<rect x="396" y="32" width="92" height="44" rx="22" fill="{GREEN}"/>'
    body += text(442, 59, access, 13, "#FFFFFF", "bold", "middle")
    return svg(504, 108, body)


def grid(labels):
    influence, interest, cells = labels
    body = text(40, 24, influence, 12, INK, "bold")
    body += arrow(30, 262, 30, 34).replace(f'points="30,34 22,29 22,39"', 'points="30,34 25,42 35,42"')
    body += arrow(30, 262, 392, 262)
    body += text(392, 282, interest, 12, INK, "bold", "end")
    colors = (AMBER, RED, MUTED, GREEN)
    for i, (title, sub) in enumerate(cells):
        x, y = 44 + (i % 2) * 176, 40 + (i // 2) * 110
        body += box(x, y, 166, 100, title, sub, colors[i])
    return svg(410, 294, body)


def write(name, fr, en):
    # The labels follow the same typography as the lesson text around them.
    from build_seed import typeset
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / f"{name}.fr.svg").write_text(typeset(fr, "fr"), encoding="utf-8")
    (OUT / f"{name}.en.svg").write_text(typeset(en, "en"), encoding="utf-8")


def main():
    write("folder-tree",
          folder_tree(("Budget", "2025", "Engagements", "Rapports", "2025-03-14_note-budget-formation_v1")),
          folder_tree(("Budget", "2025", "Commitments", "Reports", "2025-03-14_training-budget-memo_v1")))
    write("web-address",
          web_address(("protocole", "nom de domaine", "page", "le domaine se lit de droite à gauche")),
          web_address(("protocol", "domain name", "page", "the domain reads from right to left")))
    write("computer-parts",
          computer_parts((("Processeur", ("exécute les calculs",), BLUE),
                          ("Mémoire vive", ("programmes ouverts,", "s'efface à l'arrêt"), AMBER),
                          ("Stockage", ("garde les fichiers", "enregistrés"), GREEN))),
          computer_parts((("Processor", ("does the calculations",), BLUE),
                          ("Memory (RAM)", ("open programs,", "cleared at shutdown"), AMBER),
                          ("Storage", ("keeps the files", "you have saved"), GREEN))))
    write("attachment",
          attachment(("À :", "Objet :", "Note budget formation – 14 mars", "pièce jointe (trombone)",
                      "note-budget-formation.pdf", "Vous trouverez ci-joint la note du 14 mars.")),
          attachment(("To:", "Subject:", "Training budget memo – 14 March", "attachment (paper clip)",
                      "training-budget-memo.pdf", "Please find attached the memo of 14 March.")))
    write("three-steps",
          chain((("Numérisation", ("le papier devient", "un fichier"), MUTED),
                 ("Informatisation", ("la même tâche", "avec un logiciel"), AMBER),
                 ("Transformation", ("le service repensé", "pour l'usager"), GREEN)), 150),
          chain((("Digitisation", ("paper becomes", "a file"), MUTED),
                 ("Computerisation", ("the same task", "with software"), AMBER),
                 ("Transformation", ("the service rethought", "for the user"), GREEN)), 150))
    write("two-factor",
          two_factor(("Ce que vous savez", ("mot de passe",), "Ce que vous avez", ("téléphone : code reçu",), "Accès")),
          two_factor(("What you know", ("password",), "What you have", ("phone: code received",), "Access")))
    write("backup-321",
          chain((("3 copies", ("l'original", "et deux sauvegardes"), BLUE),
                 ("2 supports", ("par exemple serveur", "et disque externe"), AMBER),
                 ("1 hors site", ("dans un autre lieu,", "déconnectée du réseau"), GREEN)), 150,
                title="La règle 3-2-1"),
          chain((("3 copies", ("the original", "and two backups"), BLUE),
                 ("2 media", ("for example server", "and external disk"), AMBER),
                 ("1 off site", ("in another place,", "off the network"), GREEN)), 150,
                title="The 3-2-1 rule"))
    write("multichannel",
          chain((("Guichet", ("accueil", "en personne"), AMBER),
                 ("Téléphone", ("information", "et suivi"), BLUE),
                 ("En ligne", ("formulaire", "et paiement"), GREEN),
                 ("Même résultat", ("mêmes règles,", "même dossier"), INK)), 118),
          chain((("Counter", ("served", "in person"), AMBER),
                 ("Telephone", ("information", "and follow-up"), BLUE),
                 ("Online", ("form", "and payment"), GREEN),
                 ("Same result", ("same rules,", "same file"), INK)), 118))
    write("process-map",
          chain((("Dépôt", ("l'usager dépose", "sa demande"), BLUE),
                 ("Attente", ("12 jours", "sans traitement"), RED),
                 ("Vérification", ("2 jours", "de travail"), GREEN),
                 ("Attente", ("6 jours :", "signature"), RED),
                 ("Remise", ("document", "délivré"), BLUE)), 104, gap=22,
                title="Délai total : 20 jours, dont 2 jours de traitement"),
          chain((("Submission", ("the user files", "the request"), BLUE),
                 ("Waiting", ("12 days", "untouched"), RED),
                 ("Checking", ("2 days", "of work"), GREEN),
                 ("Waiting", ("6 days:", "signature"), RED),
                 ("Issue", ("document", "delivered"), BLUE)), 104, gap=22,
                title="Total time: 20 days, of which 2 days of processing"))
    write("stakeholder-grid",
          grid(("Influence", "Intérêt pour le projet",
                (("Tenir satisfait", ("informer des décisions", "importantes")),
                 ("Associer étroitement", ("consulter,", "faire valider")),
                 ("Informer", ("régulièrement",)),
                 ("Impliquer", ("recueillir les avis,", "faire tester"))))),
          grid(("Influence", "Interest in the project",
                (("Keep satisfied", ("inform of important", "decisions")),
                 ("Manage closely", ("consult them,", "seek approval")),
                 ("Keep informed", ("regularly",)),
                 ("Involve", ("gather views,", "have them test"))))))
    write("results-chain",
          chain((("Moyens", ("budget, agents,", "matériel"), MUTED),
                 ("Activités", ("former, développer,", "déployer"), MUTED),
                 ("Réalisations", ("400 agents formés,", "service ouvert"), BLUE),
                 ("Effets", ("délai réduit", "pour les usagers"), AMBER),
                 ("Impacts", ("confiance,", "développement"), GREEN)), 124, gap=20),
          chain((("Inputs", ("budget, staff,", "equipment"), MUTED),
                 ("Activities", ("train, build,", "roll out"), MUTED),
                 ("Outputs", ("400 staff trained,", "service open"), BLUE),
                 ("Outcomes", ("shorter delay", "for users"), AMBER),
                 ("Impacts", ("trust,", "development"), GREEN)), 124, gap=20))


if __name__ == "__main__":
    main()
