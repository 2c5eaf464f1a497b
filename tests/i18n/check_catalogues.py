#!/usr/bin/env python3
"""The page texts' catalogues against their template: every .po beside the .pot holds every
msgid of the template and nothing else, each translated (no empty or fuzzy entry), in as many
plural forms as its Plural-Forms header says, each with exactly the {placeholders} of the
English and marked python-brace-format so that msgfmt --check holds the build to them.

    check_catalogues.py FOLDER     (the folder of labkit-wordsearch.pot and the .po files)

Prints each fault and exits 1 if there is any."""

import ast
import pathlib
import re
import sys

PLACEHOLDER = re.compile(r"\{([A-Za-z_]+)\}")


def entries(path):
    """The entries of a PO file: dicts of msgid, msgid_plural, msgstr (a list of forms) and
    flags, the header included (msgid "")."""
    found, entry, field = [], None, None
    for line in path.read_text(encoding="utf-8").splitlines() + [""]:
        line = line.strip()
        if not line:
            if entry is not None:
                found.append(entry)
            entry, field = None, None
            continue
        if entry is None:
            entry = {"msgid_plural": None, "msgstr": {}, "flags": set()}
        if line.startswith("#,"):
            entry["flags"].update(flag.strip() for flag in line[2:].split(","))
        elif line.startswith("#"):
            continue
        elif line.startswith('"'):
            value = ast.literal_eval(line)
            if isinstance(field, int):
                entry["msgstr"][field] += value
            else:
                entry[field] += value
        else:
            keyword, value = line.split(" ", 1)
            form = re.fullmatch(r"msgstr(?:\[(\d+)\])?", keyword)
            field = int(form.group(1) or 0) if form else keyword
            if form:
                entry["msgstr"][field] = ast.literal_eval(value)
            else:
                entry[field] = ast.literal_eval(value)
    for entry in found:
        entry["msgstr"] = [entry["msgstr"][k] for k in sorted(entry["msgstr"])]
    return found


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))


def faults_of(po, template):
    faults = []
    header, *translated = entries(po)
    fields = dict(line.split(": ", 1) for line in header["msgstr"][0].splitlines() if ": " in line)
    if fields.get("Language") != po.stem:
        faults.append(f"its Language header is {fields.get('Language')!r}, not {po.stem!r}")
    nplurals = re.search(r"nplurals=(\d+)", fields.get("Plural-Forms", ""))
    if not nplurals:
        return faults + ["no Plural-Forms header"]
    forms = int(nplurals.group(1))
    by_msgid = {entry["msgid"]: entry for entry in translated}
    for wanted in template:
        msgid = wanted["msgid"]
        entry = by_msgid.pop(msgid, None)
        if entry is None:
            faults.append(f"no entry for {msgid!r}")
            continue
        english = wanted["msgid_plural"] or msgid
        if entry["msgid_plural"] != wanted["msgid_plural"]:
            faults.append(f"{msgid!r}: msgid_plural {entry['msgid_plural']!r}")
        if "fuzzy" in entry["flags"]:
            faults.append(f"{msgid!r} is marked fuzzy")
        if placeholders(english) and "python-brace-format" not in entry["flags"]:
            faults.append(f"{msgid!r} is not marked python-brace-format")
        expected_forms = forms if wanted["msgid_plural"] else 1
        if len(entry["msgstr"]) != expected_forms:
            faults.append(f"{msgid!r}: {len(entry['msgstr'])} forms, not {expected_forms}")
        for k, text in enumerate(entry["msgstr"]):
            if not text.strip():
                faults.append(f"{msgid!r}: form {k} is empty")
            elif placeholders(text) != placeholders(english):
                faults.append(
                    f"{msgid!r}: form {k} has placeholders {placeholders(text)}, "
                    f"the English {placeholders(english)}")
    faults += [f"{msgid!r} is not in the template" for msgid in by_msgid]
    return faults


def main(folder):
    folder = pathlib.Path(folder)
    template = entries(folder / "labkit-wordsearch.pot")[1:]
    catalogues = sorted(folder.glob("*.po"))
    if not catalogues:
        print(f"no .po files in {folder}")
        return 1
    failed = False
    for po in catalogues:
        for fault in faults_of(po, template):
            print(f"{po.name}: {fault}")
            failed = True
    print(f"{len(catalogues)} catalogues of {len(template)} texts checked")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
