"""What the checks of pictures and printed pages share: their failures, gathered rather than
stopping at the first, the programs they run, and PDFs read back as text."""
import re
import subprocess

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*args, env=None):
    """A program's standard output, as bytes; a failure when it exits with another status
    than 0."""
    result = subprocess.run(args, capture_output=True, check=False, env=env)
    check(result.returncode == 0, f"{' '.join(args)} exited {result.returncode}: {result.stderr}")
    return result.stdout


def text_of(pdf, *options):
    return run("pdftotext", *options, pdf, "-").decode("utf-8")


def letters_only(text):
    """The text without spaces, line ends and the marks pdftotext puts around right-to-left
    text."""
    return re.sub(r"[\s\u200e\u200f\u202a-\u202e]", "", text)
