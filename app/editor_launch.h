// The editor launch: starts the user's editor on lastErrorFile at
// lastErrorLine (core/session.h), with the options of the settings, without
// waiting for it.
#pragma once

void launchEditor();
