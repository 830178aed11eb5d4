#!/usr/bin/python3
# Reads the program's windows through AT-SPI as a screen reader does: prints the tree of the
# application named Pikotto (one object a line: depth, role, name, description), then "listening",
# and waits for a change of accessible name whose new name is the first argument; prints
# "heard <name>" when it comes. Ends after 60 s in any case.
import sys

import pyatspi
from gi.repository import GLib

wanted = sys.argv[1] if len(sys.argv) > 1 else ""


def dump(node, depth):
    print("%d\t%s\t%s\t%s" % (depth, node.getRoleName(), node.name, node.description), flush=True)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            dump(child, depth + 1)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Pikotto":
            return app
    return None


app = None
for _ in range(400):
    app = find_app()
    if app is not None and app.childCount > 0:
        break
    GLib.usleep(100000)
if app is None:
    print("no application", flush=True)
    sys.exit(1)
dump(app, 0)


def on_name(event):
    if event.source is not None and event.source.name == wanted:
        print("heard %s\t%s" % (event.source.getRoleName(), event.source.name), flush=True)
        pyatspi.Registry.stop()


pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
GLib.timeout_add_seconds(60, lambda: pyatspi.Registry.stop())
GLib.idle_add(lambda: print("listening", flush=True) and False)
pyatspi.Registry.start()
