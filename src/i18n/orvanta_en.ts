<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>orvanta::BackupSection</name>
    <message numerus="yes">
        <source>%n projects</source>
        <translation>
            <numerusform>%n project</numerusform>
            <numerusform>%n projects</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n note</numerusform>
            <numerusform>%n notes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photos</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Backing up… %1 of %n photos</source>
        <translation>
            <numerusform>Backing up… %1 of %n photo</numerusform>
            <numerusform>Backing up… %1 of %n photos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::OrvantaHomeViewInnerClass0</name>
    <message numerus="yes">
        <source>%1 To %2  ( %n Days )</source>
        <translation>
            <numerusform>%1 To %2  ( %n Days )</numerusform>
            <numerusform>%1 To %2  ( %n Days )</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 To %2  (Time is over before %n Days )</source>
        <translation>
            <numerusform>%1 To %2  (Time is over before %n Days )</numerusform>
            <numerusform>%1 To %2  (Time is over before %n Days )</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 To %2  (Remaining time to start %n Days )</source>
        <translation>
            <numerusform>%1 To %2  (Remaining time to start %n Days )</numerusform>
            <numerusform>%1 To %2  (Remaining time to start %n Days )</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Completed in %1 (Before %n days)</source>
        <translation>
            <numerusform>Completed in %1 (Before %n days)</numerusform>
            <numerusform>Completed in %1 (Before %n days)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::ProjectsInnerClass0</name>
    <message numerus="yes">
        <source> (Before %n days)</source>
        <translation>
            <numerusform> (Before %n days)</numerusform>
            <numerusform> (Before %n days)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::UndoBar</name>
    <message numerus="yes">
        <source>%n items deleted</source>
        <translation>
            <numerusform>%n item deleted</numerusform>
            <numerusform>%n items deleted</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::reminders</name>
    <message numerus="yes">
        <source>%1 ends in %n days</source>
        <translation>
            <numerusform>%1 ends in %n day</numerusform>
            <numerusform>%1 ends in %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 ended %n days ago with %2</source>
        <translation>
            <numerusform>%1 ended %n day ago with %2</numerusform>
            <numerusform>%1 ended %n days ago with %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n open tasks</source>
        <translation>
            <numerusform>%n open task</numerusform>
            <numerusform>%n open tasks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::sync</name>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>sent %n changes</source>
        <translation>
            <numerusform>sent %n change</numerusform>
            <numerusform>sent %n changes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>received %n changes</source>
        <translation>
            <numerusform>received %n change</numerusform>
            <numerusform>received %n changes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n conflicts resolved</source>
        <translation>
            <numerusform>%n conflict resolved</numerusform>
            <numerusform>%n conflicts resolved</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n deleted records restored by later edits</source>
        <translation>
            <numerusform>%n deleted record restored by a later edit</numerusform>
            <numerusform>%n deleted records restored by later edits</numerusform>
        </translation>
    </message>
</context>
</TS>
