# Writes the manual page orvanta.1 from the options table of the README, so that the two never
# tell different things. Run as: cmake -DREADME=... -DVERSION=... -DOUTPUT=... -P manpage.cmake
file(STRINGS ${README} lines ENCODING UTF-8)
set(in_table FALSE)
set(options "")
foreach(line IN LISTS lines)
    if(line MATCHES "^## Options of the app")
        set(in_table TRUE)
    elseif(in_table AND line MATCHES "^## ")
        break()
    elseif(in_table AND line MATCHES "^\\| `(--[^`]+)` \\| (.*) \\| (.*) \\|$")
        set(option "${CMAKE_MATCH_1}")
        set(meaning "${CMAKE_MATCH_2}")
        set(default "${CMAKE_MATCH_3}")
        # The option's name in bold, its argument in italics.
        string(REGEX REPLACE "^(--[a-z-]+)(.*)$" "\\\\fB\\1\\\\fR\\\\fI\\2\\\\fR" option "${option}")
        foreach(var meaning default)
            string(REPLACE "\\" "\\e" ${var} "${${var}}")
            string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" ${var} "${${var}}")
            string(REGEX REPLACE "^([.'])" "\\\\&\\1" ${var} "${${var}}")
        endforeach()
        string(APPEND options ".TP\n${option}\n${meaning}.\n")
        if(NOT default STREQUAL "—" AND NOT default STREQUAL "")
            string(APPEND options "Default: ${default}.\n")
        endif()
    endif()
endforeach()
if(options STREQUAL "")
    message(FATAL_ERROR "No options table found in ${README}")
endif()
string(REPLACE ".." "." options "${options}")
file(WRITE ${OUTPUT} ".TH ORVANTA 1 \"\" \"Orvanta ${VERSION}\" \"User Commands\"
.SH NAME
orvanta \\- plan goals, projects and tasks, with time, progress and budget at a glance
.SH SYNOPSIS
.B orvanta
[\\fIOPTION\\fR]...
.SH DESCRIPTION
Orvanta is an offline planning app for touch-screen phones and desktops. It keeps goals and
projects, the tasks of each project and notes with photos on each task in a few small text files
in its private storage directory. Without an option it opens its window; some options run one
job without a window and quit.
.SH OPTIONS
${options}.SH KEYS
On a desktop the Escape key stands for the phone's back key.
.SH FILES
.TP
\\fI~/.local/share/Orvanta/\\fR
the data directory (projects, tasks, notes, photos, settings, automatic backups).
.TP
\\fI~/Documents/Orvanta/\\fR
exported photos and the backups made with Back up now.
")
