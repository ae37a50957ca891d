#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds of the game on the accessibility bus, one JSON object a line.

  AccessibleProbe.py tree     every object of the game's windows, with its path of names
  AccessibleProbe.py listen   the events a screen reader speaks from, as they come, after "ready"
"""
import json
import sys

import pyatspi

APPLICATION = "kvadrel"
EVENTS = [
    "object:state-changed:showing",
    "object:state-changed:focused",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "window:activate",
]


def emit(record):
    print(json.dumps(record, ensure_ascii=False), flush=True)


def describe(obj):
    try:
        states = obj.getState()
        text = ""
        try:
            text_iface = obj.queryText()
            text = text_iface.getText(0, -1)
        except NotImplementedError:
            pass
        return {
            "role": obj.getRoleName(),
            "name": obj.name or "",
            "description": obj.description or "",
            "text": text or "",
            "visible": states.contains(pyatspi.STATE_VISIBLE),
            "showing": states.contains(pyatspi.STATE_SHOWING),
            "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
            "focused": states.contains(pyatspi.STATE_FOCUSED),
        }
    except Exception as error:  # an object that went while it was read
        return {"role": "gone", "error": str(error)}


def walk(obj, path):
    record = describe(obj)
    record["path"] = path
    emit(record)
    for index in range(obj.childCount):
        child = obj.getChildAtIndex(index)
        if child is not None:
            walk(child, path + [record.get("name", "")])


def games():
    desktop = pyatspi.Registry.getDesktop(0)
    return [app for app in desktop if app is not None and app.name == APPLICATION]


def tree():
    for app in games():
        walk(app, [])


def listen():
    def heard(event):
        record = describe(event.source)
        record["event"] = event.type
        record["detail1"] = event.detail1
        record["data"] = event.any_data if isinstance(event.any_data, str) else ""
        emit(record)

    pyatspi.Registry.registerEventListener(heard, *EVENTS)
    emit({"ready": True})
    pyatspi.Registry.start()


if __name__ == "__main__":
    {"tree": tree, "listen": listen}[sys.argv[1]]()
