"""Reads an iCalendar file with the icalendar package (an independent parser) and prints
each event as a JSON object: uid, summary, start, end (ISO dates), whether they are dates,
description, categories, status, last_modified (ISO UTC)."""

import json
import sys

import icalendar


def main(path):
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    events = []
    for event in calendar.walk("VEVENT"):
        start = event.decoded("DTSTART")
        end = event.decoded("DTEND")
        categories = []
        if "CATEGORIES" in event:
            value = event.get("CATEGORIES")
            for entry in value if isinstance(value, list) else [value]:
                categories.extend(str(c) for c in entry.cats)
        modified = event.decoded("LAST-MODIFIED") if "LAST-MODIFIED" in event else None
        events.append({
            "uid": str(event.get("UID")),
            "summary": str(event.get("SUMMARY")),
            "start": start.isoformat(),
            "end": end.isoformat(),
            "allDay": not hasattr(start, "hour") and not hasattr(end, "hour"),
            "description": str(event.get("DESCRIPTION")),
            "categories": categories,
            "status": str(event.get("STATUS")),
            "lastModified": modified.strftime("%Y-%m-%dT%H:%M:%SZ") if modified else "",
        })
    json.dump({"version": str(calendar.get("VERSION")), "events": events}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
