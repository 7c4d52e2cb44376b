<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ADSHTML</name>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>ActionBarButton</name>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Our apps</source>
        <translation>Unsere Apps</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
</context>
<context>
    <name>AskToExit</name>
    <message>
        <source>Do you want to exit Orvanta?</source>
        <translation>Möchtest du Orvanta beenden?</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>Bleiben</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>BackupArchiveDialog</name>
    <message>
        <source>Choose a backup</source>
        <translation>Sicherung auswählen</translation>
    </message>
</context>
<context>
    <name>BackupSection</name>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Back up now</source>
        <translation>Jetzt sichern</translation>
    </message>
    <message>
        <source>Backup progress</source>
        <translation>Fortschritt der Sicherung</translation>
    </message>
    <message>
        <source>Share the newest backup</source>
        <translation>Neueste Sicherung teilen</translation>
    </message>
    <message>
        <source>Restore…</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore a backup file</source>
        <translation>Sicherungsdatei wiederherstellen</translation>
    </message>
    <message>
        <source>Automatic backups (tap one to restore it)</source>
        <translation>Automatische Sicherungen (zum Wiederherstellen antippen)</translation>
    </message>
    <message>
        <source>No automatic backups yet: the app makes one each day.</source>
        <translation>Noch keine automatischen Sicherungen: Die App legt jeden Tag eine an.</translation>
    </message>
    <message>
        <source>Restore the backup of %1</source>
        <translation>Sicherung vom %1 wiederherstellen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore this backup</source>
        <translation>Diese Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Do not restore</source>
        <translation>Nicht wiederherstellen</translation>
    </message>
    <message>
        <source>Restore this backup?</source>
        <translation>Diese Sicherung wiederherstellen?</translation>
    </message>
</context>
<context>
    <name>BackupSettings</name>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
</context>
<context>
    <name>BusyIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>CalendarExport</name>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Export to calendar</source>
        <translation>In den Kalender exportieren</translation>
    </message>
    <message>
        <source>Share the calendar file</source>
        <translation>Kalenderdatei teilen</translation>
    </message>
</context>
<context>
    <name>Deletions</name>
    <message>
        <source>The project was not deleted.</source>
        <translation>Das Projekt wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>The project was deleted, but the notes of its tasks were not.</source>
        <translation>Das Projekt wurde gelöscht, die Notizen seiner Aufgaben aber nicht.</translation>
    </message>
    <message>
        <source>The project was deleted, but its tasks were not.</source>
        <translation>Das Projekt wurde gelöscht, seine Aufgaben aber nicht.</translation>
    </message>
    <message>
        <source>The task was not deleted.</source>
        <translation>Die Aufgabe wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>The task was deleted, but its notes were not.</source>
        <translation>Die Aufgabe wurde gelöscht, ihre Notizen aber nicht.</translation>
    </message>
</context>
<context>
    <name>MsgBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>NewTask</name>
    <message>
        <source>New tasks</source>
        <translation>Neue Aufgaben</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1. Task name</source>
        <translation>%1. Aufgabenname</translation>
    </message>
    <message>
        <source>Project: %1</source>
        <translation>Projekt: %1</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Pflichtfeld</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Wichtigkeit</translation>
    </message>
    <message>
        <source>Importance of task %1</source>
        <translation>Wichtigkeit von Aufgabe %1</translation>
    </message>
    <message>
        <source> (optional)</source>
        <translation> (optional)</translation>
    </message>
    <message>
        <source>Save tasks</source>
        <translation>Aufgaben speichern</translation>
    </message>
</context>
<context>
    <name>NoteView</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <source>Photo of note #</source>
        <translation>Foto von Notiz #</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Export photo</source>
        <translation>Foto exportieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Delete note</source>
        <translation>Notiz löschen</translation>
    </message>
</context>
<context>
    <name>OrvantaHomeView</name>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Our apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>Close menu</source>
        <translation>Menü schließen</translation>
    </message>
    <message>
        <source>Add project</source>
        <translation>Projekt hinzufügen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>OrvantaHomeViewInnerClass0</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
</context>
<context>
    <name>OurApps</name>
    <message>
        <source>Tell your friends about Orvanta, or try more apps by its maker.</source>
        <translation>Erzähl deinen Freunden von Orvanta oder probier weitere Apps des Entwicklers aus.</translation>
    </message>
    <message>
        <source>Share Orvanta</source>
        <translation>Orvanta teilen</translation>
    </message>
    <message>
        <source>More apps</source>
        <translation>Weitere Apps</translation>
    </message>
    <message>
        <source>Photo editor</source>
        <translation>Fotobearbeitung</translation>
    </message>
</context>
<context>
    <name>PhotoPickerDialog</name>
    <message>
        <source>Choose a photo</source>
        <translation>Foto auswählen</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Up to the parent folder</source>
        <translation>Zum übergeordneten Ordner</translation>
    </message>
    <message>
        <source>Folders and photos</source>
        <translation>Ordner und Fotos</translation>
    </message>
    <message>
        <source>Folder %1</source>
        <translation>Ordner %1</translation>
    </message>
    <message>
        <source>No photos in this folder.</source>
        <translation>Keine Fotos in diesem Ordner.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>ProjectFormView</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>Projektname</translation>
    </message>
    <message>
        <source>Name of the goal or project</source>
        <translation>Name des Ziels oder Projekts</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Fixed term</source>
        <translation>Feste Laufzeit</translation>
    </message>
    <message>
        <source>Unlimited time</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Startdatum</translation>
    </message>
    <message>
        <source>Start day</source>
        <translation>Starttag</translation>
    </message>
    <message>
        <source>Start month</source>
        <translation>Startmonat</translation>
    </message>
    <message>
        <source>Start year</source>
        <translation>Startjahr</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Enddatum</translation>
    </message>
    <message>
        <source>End day</source>
        <translation>Endtag</translation>
    </message>
    <message>
        <source>End month</source>
        <translation>Endmonat</translation>
    </message>
    <message>
        <source>End year</source>
        <translation>Endjahr</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Budget amount</source>
        <translation>Budgetbetrag</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>Projects</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Add tasks</source>
        <translation>Aufgaben hinzufügen</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ProjectsInnerClass0</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>RateWin</name>
    <message>
        <source>Thank you for using Orvanta!
If you like it, please take a moment to rate it.</source>
        <translation>Danke, dass du Orvanta nutzt!
Wenn dir die App gefällt, nimm dir kurz Zeit für eine Bewertung.</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Rate now</source>
        <translation>Jetzt bewerten</translation>
    </message>
</context>
<context>
    <name>ReminderSection</name>
    <message>
        <source>Remind me before projects end</source>
        <translation>Vor dem Ende von Projekten erinnern</translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Remind before the end</source>
        <translation>Erinnern vor dem Ende</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>3 days</source>
        <translation>3 Tage</translation>
    </message>
    <message>
        <source>1 week</source>
        <translation>1 Woche</translation>
    </message>
</context>
<context>
    <name>ReminderSettings</name>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Suche läuft</translation>
    </message>
    <message>
        <source>Projects, tasks and notes</source>
        <translation>Projekte, Aufgaben und Notizen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Erledigt</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Lists</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>Hide completed projects</source>
        <translation>Erledigte Projekte ausblenden</translation>
    </message>
    <message>
        <source>Hide completed tasks</source>
        <translation>Erledigte Aufgaben ausblenden</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>The new size shows at once; Save keeps it, Back returns to the size before.</source>
        <translation>Die neue Größe gilt sofort. „Speichern“ behält sie, „Zurück“ stellt die vorherige wieder her.</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Your devices through your own WebDAV server</source>
        <translation>Ihre Geräte über Ihren eigenen WebDAV-Server</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Back up now, share or restore a backup</source>
        <translation>Jetzt sichern, eine Sicherung teilen oder wiederherstellen</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>Before a project ends, at the time you choose</source>
        <translation>Vor dem Ende eines Projekts, zur gewählten Uhrzeit</translation>
    </message>
</context>
<context>
    <name>ShareSheetPanel</name>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage</translation>
    </message>
    <message>
        <source>Send by e-mail</source>
        <translation>Per E-Mail senden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SyncSection</name>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Server address, e.g. https://cloud.example/dav/</source>
        <translation>Serveradresse, z. B. https://cloud.example/dav/</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password or app password</source>
        <translation>Passwort oder App-Passwort</translation>
    </message>
    <message>
        <source>Save and sync</source>
        <translation>Speichern und synchronisieren</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>Accept this server&apos;s certificate</source>
        <translation>Zertifikat dieses Servers akzeptieren</translation>
    </message>
    <message>
        <source>Stop syncing</source>
        <translation>Synchronisierung beenden</translation>
    </message>
    <message>
        <source>Not synced yet</source>
        <translation>Noch nicht synchronisiert</translation>
    </message>
    <message>
        <source>Account saved</source>
        <translation>Konto gespeichert</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Wird synchronisiert …</translation>
    </message>
    <message>
        <source>Sync stopped; the data on this device stay</source>
        <translation>Synchronisierung beendet; die Daten auf diesem Gerät bleiben erhalten</translation>
    </message>
    <message>
        <source>Last attempt, %1: %2</source>
        <translation>Letzter Versuch, %1: %2</translation>
    </message>
    <message>
        <source>Last successful sync: %1</source>
        <translation>Letzte erfolgreiche Synchronisierung: %1</translation>
    </message>
    <message>
        <source>Trust this server?</source>
        <translation>Diesem Server vertrauen?</translation>
    </message>
    <message>
        <source>Compare this fingerprint with the one your server shows: %1</source>
        <translation>Vergleichen Sie diesen Fingerabdruck mit dem, den Ihr Server zeigt: %1</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Annehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Do not trust this server</source>
        <translation>Diesem Server nicht vertrauen</translation>
    </message>
    <message>
        <source>Automatic syncs wait for your password: this device keeps it only until the app closes. Type your password, then Save and sync.</source>
        <translation>Automatische Synchronisierungen warten auf Ihr Passwort: Dieses Gerät behält es nur, bis die App geschlossen wird. Geben Sie Ihr Passwort ein, dann „Speichern und synchronisieren“.</translation>
    </message>
    <message>
        <source>Type your password, then Save and sync</source>
        <translation>Geben Sie Ihr Passwort ein, dann „Speichern und synchronisieren“</translation>
    </message>
    <message>
        <source>%1 (%2).</source>
        <translation>%1 (%2).</translation>
    </message>
</context>
<context>
    <name>SyncSettings</name>
    <message>
        <source>Sync</source>
        <translation>Synchronisierung</translation>
    </message>
</context>
<context>
    <name>Tasks</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save progress</source>
        <translation>Fortschritt speichern</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <source>Save expenses</source>
        <translation>Ausgaben speichern</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Schritte</translation>
    </message>
    <message>
        <source>Step calculator</source>
        <translation>Schrittrechner</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>Notiz hinzufügen</translation>
    </message>
    <message>
        <source>No notes yet. Add one through the Add note button.</source>
        <translation>Noch keine Notizen. Tippe auf „Notiz hinzufügen“, um eine anzulegen.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Its notes and their photos are deleted too.</source>
        <translation>Ihre Notizen und deren Fotos werden ebenfalls gelöscht.</translation>
    </message>
    <message>
        <source>Task name</source>
        <translation>Aufgabenname</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Wichtigkeit</translation>
    </message>
    <message>
        <source>Work out the progress from steps</source>
        <translation>Fortschritt aus Schritten berechnen</translation>
    </message>
    <message>
        <source>Current step</source>
        <translation>Aktueller Schritt</translation>
    </message>
    <message>
        <source>Total steps</source>
        <translation>Schritte gesamt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>New note</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <source>Write your note</source>
        <translation>Schreib deine Notiz</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Photo of the new note</source>
        <translation>Foto der neuen Notiz</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Add a photo</source>
        <translation>Foto hinzufügen</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>TasksInnerClass0</name>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
</context>
<context>
    <name>ThemeSettings</name>
    <message>
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>The theme shows at once; Save on the settings keeps it.</source>
        <translation>Das Design zeigt sich sofort; „Speichern“ in den Einstellungen behält es.</translation>
    </message>
</context>
<context>
    <name>UndoBar</name>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
</context>
<context>
    <name>orvanta::ADSHTML</name>
    <message>
        <source>Close Window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Loading advertisement...</source>
        <translation>Werbung wird geladen …</translation>
    </message>
</context>
<context>
    <name>orvanta::AutomaticBackupList</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>orvanta::BackupSection</name>
    <message>
        <source>Backing up…</source>
        <translation>Wird gesichert&#xa0;…</translation>
    </message>
    <message>
        <source>Backup failed: %1</source>
        <translation>Sicherung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>There is no backup to share yet: tap &quot;Back up now&quot; first.</source>
        <translation>Noch keine Sicherung zum Teilen: Tippe zuerst auf „Jetzt sichern“.</translation>
    </message>
    <message>
        <source>Share the backup</source>
        <translation>Sicherung teilen</translation>
    </message>
    <message>
        <source>This device cannot share files.</source>
        <translation>Dieses Gerät kann keine Dateien teilen.</translation>
    </message>
    <message>
        <source>Checking the backup…</source>
        <translation>Sicherung wird geprüft&#xa0;…</translation>
    </message>
    <message>
        <source>Restoring…</source>
        <translation>Wird wiederhergestellt&#xa0;…</translation>
    </message>
    <message numerus="yes">
        <source>%n projects</source>
        <translation>
            <numerusform>%n Projekt</numerusform>
            <numerusform>%n Projekte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <translation>
            <numerusform>%n Aufgabe</numerusform>
            <numerusform>%n Aufgaben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n Notiz</numerusform>
            <numerusform>%n Notizen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photos</source>
        <translation>
            <numerusform>%n Foto</numerusform>
            <numerusform>%n Fotos</numerusform>
        </translation>
    </message>
    <message>
        <source>Restore the backup of %1? It holds %2, %3, %4 and %5. They replace the data on this phone, which is saved as an automatic backup first.</source>
        <translation>Sicherung vom %1 wiederherstellen? Sie enthält %2, %3, %4 und %5. Diese ersetzen die Daten auf diesem Gerät, die vorher automatisch gesichert werden.</translation>
    </message>
    <message>
        <source>Backup restored: %1, %2, %3 and %4.</source>
        <translation>Sicherung wiederhergestellt: %1, %2, %3 und %4.</translation>
    </message>
    <message>
        <source>Saved in %1: %2</source>
        <translation>Gespeichert in %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>Backing up… %1 of %n photos</source>
        <translation>
            <numerusform>Wird gesichert&#xa0;… %1 von %n Foto</numerusform>
            <numerusform>Wird gesichert&#xa0;… %1 von %n Fotos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::CalendarExport</name>
    <message>
        <source>Exported to %1 in Documents</source>
        <translation>Exportiert nach %1 in Dokumente</translation>
    </message>
    <message>
        <source>There is no calendar file to share yet: tap &quot;Export to calendar&quot; first.</source>
        <translation>Es gibt noch keine Kalenderdatei zum Teilen: zuerst „In den Kalender exportieren“ tippen.</translation>
    </message>
    <message>
        <source>Share the calendar</source>
        <translation>Kalender teilen</translation>
    </message>
    <message>
        <source>This device cannot share files.</source>
        <translation>Dieses Gerät kann keine Dateien teilen.</translation>
    </message>
</context>
<context>
    <name>orvanta::DBusNotifier</name>
    <message>
        <source>Mark project complete</source>
        <translation>Projekt als abgeschlossen markieren</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>orvanta::DesktopArchivePicker</name>
    <message>
        <source>Backups (*.zip *.ZIP)</source>
        <translation>Sicherungen (*.zip *.ZIP)</translation>
    </message>
</context>
<context>
    <name>orvanta::DesktopPhotoPicker</name>
    <message>
        <source>Images (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
</context>
<context>
    <name>orvanta::EditProject</name>
    <message>
        <source>Edit project</source>
        <translation>Projekt bearbeiten</translation>
    </message>
    <message>
        <source>[Err] unable to save the project! Try again</source>
        <translation>[Fehler] Das Projekt konnte nicht gespeichert werden. Bitte versuche es erneut.</translation>
    </message>
    <message>
        <source>This project is no longer stored</source>
        <translation>Dieses Projekt ist nicht mehr gespeichert</translation>
    </message>
</context>
<context>
    <name>orvanta::FontSizeList</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>orvanta::NewProject</name>
    <message>
        <source>New project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>Project has been added successfully</source>
        <translation>Das Projekt wurde hinzugefügt</translation>
    </message>
    <message>
        <source>[Err] unable to create a new database file! Try again</source>
        <translation>[Fehler] Die Datendatei konnte nicht angelegt werden. Bitte versuche es erneut.</translation>
    </message>
</context>
<context>
    <name>orvanta::NewTask</name>
    <message>
        <source>Invalid %1.Task name</source>
        <translation>Ungültiger Aufgabenname %1</translation>
    </message>
    <message>
        <source>Tasks has been added successfully</source>
        <translation>Die Aufgaben wurden hinzugefügt</translation>
    </message>
    <message>
        <source>[Err] unable to create a new database file! Try again</source>
        <translation>[Fehler] Die Datendatei konnte nicht angelegt werden. Bitte versuche es erneut.</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
</context>
<context>
    <name>orvanta::NoteView</name>
    <message>
        <source>Note #</source>
        <translation>Notiz #</translation>
    </message>
    <message>
        <source> Error: File not found </source>
        <translation> Fehler: Datei nicht gefunden </translation>
    </message>
    <message>
        <source> Uncompressing progress: </source>
        <translation> Entpacken: </translation>
    </message>
    <message>
        <source>exported successfully to Orvanta Folder.</source>
        <translation>In den Ordner Orvanta exportiert.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete note #</source>
        <translation>Wirklich löschen: Notiz #</translation>
    </message>
    <message>
        <source>the photo could not be encoded</source>
        <translation>die Bilddatei konnte nicht erzeugt werden</translation>
    </message>
    <message>
        <source>Not exported: %1</source>
        <translation>Nicht exportiert: %1</translation>
    </message>
    <message>
        <source>Orvanta in Documents is a link or no folder</source>
        <translation>Orvanta unter Dokumente ist eine Verknüpfung oder kein Ordner</translation>
    </message>
    <message>
        <source>This note cannot be deleted: it has no valid id</source>
        <translation>Diese Notiz kann nicht gelöscht werden: Sie hat keine gültige ID</translation>
    </message>
</context>
<context>
    <name>orvanta::OrvantaHomeView</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Goal planning and project management, offline.</source>
        <translation>Ziele und Projekte planen, offline.</translation>
    </message>
    <message>
        <source>Add new Goal or Project through the plus + button</source>
        <translation>Neues Ziel oder Projekt über die Plus-Taste + anlegen</translation>
    </message>
</context>
<context>
    <name>orvanta::OrvantaHomeViewInnerClass0</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1/%2 Days</source>
        <translation>%1/%2 Tage</translation>
    </message>
    <message>
        <source>Task: %1</source>
        <translation>Aufgaben: %1</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Arbeit</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Persönlich</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Zuhause</translation>
    </message>
    <message>
        <source>Budget over</source>
        <translation>Budget überschritten</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Time over</source>
        <translation>Zeit abgelaufen</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Ausstehend</translation>
    </message>
    <message>
        <source> (Budget %1)</source>
        <translation> (Budget %1)</translation>
    </message>
    <message>
        <source>Progress %1</source>
        <translation>Fortschritt %1</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>Zeit %1</translation>
    </message>
    <message>
        <source>Budget %1 (%2 %)</source>
        <translation>Budget %1 (%2 %)</translation>
    </message>
    <message numerus="yes">
        <source>%1 To %2  ( %n Days )</source>
        <translation>
            <numerusform>%1 bis %2  ( %n Tag )</numerusform>
            <numerusform>%1 bis %2  ( %n Tage )</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 To %2  (Time is over before %n Days )</source>
        <translation>
            <numerusform>%1 bis %2  (seit %n Tag abgelaufen )</numerusform>
            <numerusform>%1 bis %2  (seit %n Tagen abgelaufen )</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 To %2  (Remaining time to start %n Days )</source>
        <translation>
            <numerusform>%1 bis %2  (Start in %n Tag )</numerusform>
            <numerusform>%1 bis %2  (Start in %n Tagen )</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Completed in %1 (Before %n days)</source>
        <translation>
            <numerusform>Abgeschlossen am %1 (vor %n Tag)</numerusform>
            <numerusform>Abgeschlossen am %1 (vor %n Tagen)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::OurApps</name>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>#Orvanta is a powerful app for Goal Planning and Project Management to try ! </source>
        <translation>#Orvanta ist eine starke App für Zielplanung und Projektmanagement – probier sie aus! </translation>
    </message>
    <message>
        <source>Share:</source>
        <translation>Teilen:</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>The link could not be opened: %1</source>
        <translation>Der Link konnte nicht geöffnet werden: %1</translation>
    </message>
</context>
<context>
    <name>orvanta::PhotoPipeline</name>
    <message>
        <source> Loading...</source>
        <translation> Wird geladen …</translation>
    </message>
    <message>
        <source>Browsing Unsupported. use File Browser</source>
        <translation>Durchsuchen nicht möglich. Bitte den Dateibrowser verwenden.</translation>
    </message>
    <message>
        <source>Image load failed. use file browser</source>
        <translation>Bild konnte nicht geladen werden. Bitte den Dateibrowser verwenden.</translation>
    </message>
    <message>
        <source>Please select a local photo and make sure the file is not remotely such as GoogleDrive or dropbox etc..</source>
        <translation>Bitte wähle ein Foto auf dem Gerät, nicht aus einem Online-Speicher wie Google Drive oder Dropbox.</translation>
    </message>
    <message>
        <source>Please select a local photo and make sure the file is not remotely such as GoogleDrive ,Picasso or dropbox etc..</source>
        <translation>Bitte wähle ein Foto auf dem Gerät, nicht aus einem Online-Speicher wie Google Drive, Picasso oder Dropbox.</translation>
    </message>
    <message>
        <source>The photo could not be stored. %1</source>
        <translation>Das Foto konnte nicht gespeichert werden. %1</translation>
    </message>
    <message>
        <source>The photo is damaged: only part of it could be read</source>
        <translation>Das Foto ist beschädigt: Nur ein Teil davon ließ sich lesen</translation>
    </message>
</context>
<context>
    <name>orvanta::ProjectForm</name>
    <message>
        <source>Home</source>
        <translation>Zuhause</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Arbeit</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Persönlich</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Invalid date</source>
        <translation>Ungültiges Datum</translation>
    </message>
    <message>
        <source>Invalid End Date Equals Start Date</source>
        <translation>Ungültig: Enddatum gleich Startdatum</translation>
    </message>
    <message>
        <source>End Date before Today!</source>
        <translation>Enddatum liegt vor heute!</translation>
    </message>
    <message>
        <source>End Date before the Start Date!</source>
        <translation>Enddatum liegt vor dem Startdatum!</translation>
    </message>
    <message>
        <source>Invalid project name</source>
        <translation>Ungültiger Projektname</translation>
    </message>
    <message>
        <source>Unlimited time</source>
        <translation>Unbegrenzte Zeit</translation>
    </message>
    <message>
        <source>Due date </source>
        <translation>Fällig am </translation>
    </message>
    <message>
        <source>Jan.1</source>
        <translation>Jan.1</translation>
    </message>
    <message>
        <source>Feb.2</source>
        <translation>Feb.2</translation>
    </message>
    <message>
        <source>Mar.3</source>
        <translation>Mär.3</translation>
    </message>
    <message>
        <source>Apr.4</source>
        <translation>Apr.4</translation>
    </message>
    <message>
        <source>May.5</source>
        <translation>Mai.5</translation>
    </message>
    <message>
        <source>Jun.6</source>
        <translation>Jun.6</translation>
    </message>
    <message>
        <source>Jul.7</source>
        <translation>Jul.7</translation>
    </message>
    <message>
        <source>Aug.8</source>
        <translation>Aug.8</translation>
    </message>
    <message>
        <source>Sep.9</source>
        <translation>Sep.9</translation>
    </message>
    <message>
        <source>Oct.10</source>
        <translation>Okt.10</translation>
    </message>
    <message>
        <source>Nov.11</source>
        <translation>Nov.11</translation>
    </message>
    <message>
        <source>Dec.12</source>
        <translation>Dez.12</translation>
    </message>
</context>
<context>
    <name>orvanta::Projects</name>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Add new tasks through the plus + button</source>
        <translation>Neue Aufgaben über die Plus-Taste + anlegen</translation>
    </message>
    <message>
        <source>Are you sure you want to resume the project (</source>
        <translation>Möchtest du das Projekt wirklich fortsetzen (</translation>
    </message>
    <message>
        <source>) ?</source>
        <translation>)?</translation>
    </message>
    <message>
        <source>Are you sure you want to complete the project (</source>
        <translation>Möchtest du das Projekt wirklich abschließen (</translation>
    </message>
    <message>
        <source>The project could not be completed.</source>
        <translation>Das Projekt konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>The project could not be resumed.</source>
        <translation>Das Projekt konnte nicht fortgesetzt werden.</translation>
    </message>
    <message>
        <source>You can change the settings to hide or show completed projects through settings window</source>
        <translation>In den Einstellungen kannst du erledigte Projekte aus- oder einblenden</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the project (</source>
        <translation>Möchtest du das Projekt wirklich löschen (</translation>
    </message>
</context>
<context>
    <name>orvanta::ProjectsInnerClass0</name>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Completed in </source>
        <translation>Abgeschlossen am </translation>
    </message>
    <message>
        <source>Last Update </source>
        <translation>Letzte Änderung </translation>
    </message>
    <message numerus="yes">
        <source> (Before %n days)</source>
        <translation>
            <numerusform> (vor %n Tag)</numerusform>
            <numerusform> (vor %n Tagen)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::ReminderSection</name>
    <message>
        <source>Reminders are on: every day at %1</source>
        <translation>Erinnerungen sind an: jeden Tag um %1</translation>
    </message>
    <message>
        <source>Reminders are off</source>
        <translation>Erinnerungen sind aus</translation>
    </message>
</context>
<context>
    <name>orvanta::Search</name>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Nothing found for “%1”</source>
        <translation>Nichts gefunden für „%1“</translation>
    </message>
    <message>
        <source>This project is no longer there: it was deleted meanwhile.</source>
        <translation>Dieses Projekt gibt es nicht mehr: Es wurde inzwischen gelöscht.</translation>
    </message>
    <message>
        <source>This task is no longer there: it was deleted meanwhile.</source>
        <translation>Diese Aufgabe gibt es nicht mehr: Sie wurde inzwischen gelöscht.</translation>
    </message>
    <message>
        <source>This note is no longer there: it was deleted meanwhile.</source>
        <translation>Diese Notiz gibt es nicht mehr: Sie wurde inzwischen gelöscht.</translation>
    </message>
</context>
<context>
    <name>orvanta::SearchHitModel</name>
    <message>
        <source>Projects</source>
        <translation>Projekte</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>orvanta::Settings</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>The font size was not saved: %1</source>
        <translation>Die Schriftgröße wurde nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>The settings were not saved: %1</source>
        <translation>Die Einstellungen wurden nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>The theme was not saved: %1</source>
        <translation>Das Design wurde nicht gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>orvanta::SystemdReminderTimer</name>
    <message>
        <source>The reminder timer could not be set: %1</source>
        <translation>Der Erinnerungs-Timer konnte nicht gesetzt werden: %1</translation>
    </message>
</context>
<context>
    <name>orvanta::Tasks</name>
    <message>
        <source>Tap on Save button to save Progress value</source>
        <translation>Tippe auf „Speichern“, um den Fortschritt zu sichern</translation>
    </message>
    <message>
        <source>Tap on Save button to save Expenses value</source>
        <translation>Tippe auf „Speichern“, um die Ausgaben zu sichern</translation>
    </message>
    <message>
        <source>You can change the settings to hide or show completed tasks through settings window</source>
        <translation>In den Einstellungen kannst du erledigte Aufgaben aus- oder einblenden</translation>
    </message>
    <message>
        <source>[Err] unable to save the task! Try again</source>
        <translation>[Fehler] Die Aufgabe konnte nicht gespeichert werden. Bitte versuche es erneut.</translation>
    </message>
    <message>
        <source>[Err] unable to save the note! Try again</source>
        <translation>[Fehler] Die Notiz konnte nicht gespeichert werden. Bitte versuche es erneut.</translation>
    </message>
    <message>
        <source>Enter the values</source>
        <translation>Werte eingeben</translation>
    </message>
    <message>
        <source>invalid values. Must be current step smaller than Totalsteps</source>
        <translation>Ungültige Werte: Der aktuelle Schritt muss kleiner als die Gesamtzahl sein.</translation>
    </message>
    <message>
        <source>Progress value is </source>
        <translation>Fortschritt: </translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Are you sure you want to resume the task (</source>
        <translation>Möchtest du die Aufgabe wirklich fortsetzen (</translation>
    </message>
    <message>
        <source>Are you sure you want to complete the task (</source>
        <translation>Möchtest du die Aufgabe wirklich abschließen (</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the task (</source>
        <translation>Möchtest du die Aufgabe wirklich löschen (</translation>
    </message>
</context>
<context>
    <name>orvanta::Trash</name>
    <message>
        <source>Could not create the folder %1</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Nothing was kept to undo.</source>
        <translation>Es gibt nichts zum Rückgängigmachen.</translation>
    </message>
    <message>
        <source>Could not read %1</source>
        <translation>%1 konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>The deletion can no longer be undone: the data has changed since.</source>
        <translation>Das Löschen lässt sich nicht mehr rückgängig machen: Die Daten haben sich seitdem geändert.</translation>
    </message>
    <message>
        <source>The trash journal cannot be read.</source>
        <translation>Das Protokoll des Papierkorbs kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>orvanta::UndoBar</name>
    <message>
        <source>Project deleted</source>
        <translation>Projekt gelöscht</translation>
    </message>
    <message>
        <source>Task deleted</source>
        <translation>Aufgabe gelöscht</translation>
    </message>
    <message>
        <source>Note deleted</source>
        <translation>Notiz gelöscht</translation>
    </message>
    <message numerus="yes">
        <source>%n items deleted</source>
        <translation>
            <numerusform>%n Eintrag gelöscht</numerusform>
            <numerusform>%n Einträge gelöscht</numerusform>
        </translation>
    </message>
    <message>
        <source>Project “%1” deleted</source>
        <translation>Projekt „%1“ gelöscht</translation>
    </message>
    <message>
        <source>Task “%1” deleted</source>
        <translation>Aufgabe „%1“ gelöscht</translation>
    </message>
    <message>
        <source>Note “%1” deleted</source>
        <translation>Notiz „%1“ gelöscht</translation>
    </message>
</context>
<context>
    <name>orvanta::backup</name>
    <message>
        <source>This backup is damaged: %1</source>
        <translation>Diese Sicherung ist beschädigt: %1</translation>
    </message>
    <message>
        <source>its list of files cannot be read</source>
        <translation>ihre Dateiliste ist nicht lesbar</translation>
    </message>
    <message>
        <source>This backup holds too many files (%1)</source>
        <translation>Diese Sicherung enthält zu viele Dateien (%1)</translation>
    </message>
    <message>
        <source>This backup holds a file that is not the app&apos;s: %1</source>
        <translation>Diese Sicherung enthält eine fremde Datei: %1</translation>
    </message>
    <message>
        <source>This backup holds %1 twice</source>
        <translation>Diese Sicherung enthält %1 doppelt</translation>
    </message>
    <message>
        <source>This backup holds a link, not a file: %1</source>
        <translation>Diese Sicherung enthält einen Link statt einer Datei: %1</translation>
    </message>
    <message>
        <source>This backup holds something that is not a file: %1</source>
        <translation>Diese Sicherung enthält etwas, das keine Datei ist: %1</translation>
    </message>
    <message>
        <source>This backup is encrypted: %1</source>
        <translation>Diese Sicherung ist verschlüsselt: %1</translation>
    </message>
    <message>
        <source>This backup uses a compression this app cannot read: %1</source>
        <translation>Diese Sicherung nutzt eine Komprimierung, die die App nicht lesen kann: %1</translation>
    </message>
    <message>
        <source>%1 gives no size</source>
        <translation>%1 nennt keine Größe</translation>
    </message>
    <message>
        <source>This backup is too large to restore: its files unpack to more than %1 GiB</source>
        <translation>Diese Sicherung ist zu groß zum Wiederherstellen: Entpackt sind ihre Dateien größer als %1 GiB</translation>
    </message>
    <message>
        <source>This backup is too large to restore: %1 is larger than %2 MiB</source>
        <translation>Diese Sicherung ist zu groß zum Wiederherstellen: %1 ist größer als %2 MiB</translation>
    </message>
    <message>
        <source>%1 cannot be unpacked (%2)</source>
        <translation>%1 lässt sich nicht entpacken (%2)</translation>
    </message>
    <message>
        <source>%1 does not match its checksum</source>
        <translation>%1 stimmt nicht mit der Prüfsumme überein</translation>
    </message>
    <message>
        <source>%1 unpacks to more than it claims</source>
        <translation>%1 ist entpackt größer als angegeben</translation>
    </message>
    <message>
        <source>%1 is shorter than it claims</source>
        <translation>%1 ist kürzer als angegeben</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 ist nicht lesbar</translation>
    </message>
    <message>
        <source>This file is not a backup of this app: %1 does not name its format</source>
        <translation>Diese Datei ist keine Sicherung dieser App: %1 nennt kein Format</translation>
    </message>
    <message>
        <source>This backup was made by a newer version of the app (format %1); update the app to restore it</source>
        <translation>Diese Sicherung stammt von einer neueren App-Version (Format %1). Aktualisiere die App, um sie wiederherzustellen</translation>
    </message>
    <message>
        <source>This backup lists a file that is not the app&apos;s: %1</source>
        <translation>Diese Sicherung listet eine fremde Datei auf: %1</translation>
    </message>
    <message>
        <source>This backup lists %1 twice</source>
        <translation>Diese Sicherung listet %1 doppelt auf</translation>
    </message>
    <message>
        <source>%1 does not have the size its manifest gives</source>
        <translation>%1 hat nicht die Größe, die das Manifest angibt</translation>
    </message>
    <message>
        <source>This backup holds a file its manifest does not list: %1</source>
        <translation>Diese Sicherung enthält eine Datei, die nicht im Manifest steht: %1</translation>
    </message>
    <message>
        <source>%1 is not a data file of this app (%2)</source>
        <translation>%1 ist keine Datendatei dieser App (%2)</translation>
    </message>
    <message>
        <source>its list of files is missing; the file may be cut off</source>
        <translation>ihre Dateiliste fehlt; die Datei ist vielleicht unvollständig</translation>
    </message>
    <message>
        <source>This file is not a backup: it is not a ZIP archive</source>
        <translation>Diese Datei ist keine Sicherung: Sie ist kein ZIP-Archiv</translation>
    </message>
    <message>
        <source>its list of files is broken</source>
        <translation>ihre Dateiliste ist fehlerhaft</translation>
    </message>
    <message>
        <source>This backup cannot be read: not enough memory</source>
        <translation>Diese Sicherung kann nicht gelesen werden: zu wenig Speicher</translation>
    </message>
    <message>
        <source>This backup cannot be read: %1</source>
        <translation>Diese Sicherung kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Could not open the backup: %1</source>
        <translation>Die Sicherung konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>This file is not a backup: it is not a regular file</source>
        <translation>Diese Datei ist keine Sicherung: Sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Could not copy %1: %2</source>
        <translation>%1 konnte nicht kopiert werden: %2</translation>
    </message>
    <message>
        <source>Could not create the folder %1: %2</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>Could not start the archive: %1</source>
        <translation>Das Archiv konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>Could not write the backup: %1</source>
        <translation>Die Sicherung konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Could not create the folder %1</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Could not open the folder %1: %2</source>
        <translation>Der Ordner %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 is a link or a file, not a folder</source>
        <translation>%1 ist ein Link oder eine Datei, kein Ordner</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Another backup or restore is running; try again when it has finished.</source>
        <translation>Es läuft schon eine Sicherung oder Wiederherstellung. Versuche es danach noch einmal.</translation>
    </message>
    <message>
        <source>Could not lock %1: %2</source>
        <translation>%1 konnte nicht gesperrt werden: %2</translation>
    </message>
    <message>
        <source>Could not unpack %1: %2</source>
        <translation>%1 konnte nicht entpackt werden: %2</translation>
    </message>
    <message>
        <source>Could not put %1 in place: %2</source>
        <translation>%1 konnte nicht eingesetzt werden: %2</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>%1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>Could not sync the unpacked backup</source>
        <translation>Die entpackte Sicherung konnte nicht dauerhaft gespeichert werden</translation>
    </message>
    <message>
        <source>The current data could not be saved first, so nothing was restored: %1</source>
        <translation>Die aktuellen Daten konnten nicht vorher gesichert werden, daher wurde nichts wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>The backup could not be restored: %1</source>
        <translation>Die Sicherung konnte nicht wiederhergestellt werden: %1</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>sie ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>a row holds text outside its fields</source>
        <translation>eine Zeile enthält Text außerhalb ihrer Felder</translation>
    </message>
    <message>
        <source>a field has no name</source>
        <translation>ein Feld hat keinen Namen</translation>
    </message>
    <message>
        <source>a row&apos;s end is broken</source>
        <translation>ein Zeilenende ist fehlerhaft</translation>
    </message>
    <message>
        <source>a field&apos;s name is broken</source>
        <translation>ein Feldname ist fehlerhaft</translation>
    </message>
    <message>
        <source>a row ends inside a field</source>
        <translation>eine Zeile endet mitten in einem Feld</translation>
    </message>
    <message>
        <source>its last row is cut off</source>
        <translation>ihre letzte Zeile ist abgeschnitten</translation>
    </message>
    <message>
        <source>it holds NUL bytes</source>
        <translation>sie enthält NUL-Bytes</translation>
    </message>
    <message>
        <source>it holds text outside its rows</source>
        <translation>sie enthält Text außerhalb ihrer Zeilen</translation>
    </message>
    <message>
        <source>note %1: %2</source>
        <translation>Notiz %1: %2</translation>
    </message>
</context>
<context>
    <name>orvanta::calendar</name>
    <message>
        <source>Progress: %1 %</source>
        <translation>Fortschritt: %1 %</translation>
    </message>
    <message>
        <source>Time: %1/%2 Days</source>
        <translation>Zeit: %1/%2 Tage</translation>
    </message>
    <message>
        <source>Budget: %1, spent %2</source>
        <translation>Budget: %1, ausgegeben %2</translation>
    </message>
    <message>
        <source>Completed on %1</source>
        <translation>Abgeschlossen am %1</translation>
    </message>
</context>
<context>
    <name>orvanta::data</name>
    <message>
        <source>Could not create the folder %1</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Could not lock %1: %2</source>
        <translation>%1 konnte nicht gesperrt werden: %2</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine normale Datei</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>%1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>it names another note&apos;s photo</source>
        <translation>er nennt das Foto einer anderen Notiz</translation>
    </message>
    <message>
        <source>its attachment &quot;%1&quot; is no photo name</source>
        <translation>sein Anhang „%1“ ist kein Fotoname</translation>
    </message>
</context>
<context>
    <name>orvanta::reminders</name>
    <message>
        <source>%1 % done</source>
        <translation>%1 % erledigt</translation>
    </message>
    <message>
        <source>, %1 of the budget left</source>
        <translation>, %1 vom Budget übrig</translation>
    </message>
    <message>
        <source>, budget over by %1</source>
        <translation>, Budget um %1 überschritten</translation>
    </message>
    <message>
        <source>%1 ends today</source>
        <translation>%1 endet heute</translation>
    </message>
    <message>
        <source>%1 ends tomorrow</source>
        <translation>%1 endet morgen</translation>
    </message>
    <message numerus="yes">
        <source>%1 ends in %n days</source>
        <translation>
            <numerusform>%1 endet in %n Tag</numerusform>
            <numerusform>%1 endet in %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 ended %n days ago with %2</source>
        <translation>
            <numerusform>%1 endete vor %n Tag mit %2</numerusform>
            <numerusform>%1 endete vor %n Tagen mit %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n open tasks</source>
        <translation>
            <numerusform>%n offenen Aufgabe</numerusform>
            <numerusform>%n offenen Aufgaben</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::sync</name>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Sync failed: %1</source>
        <translation>Synchronisierung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>photos %1 sent, %2 received</source>
        <translation>Fotos: %1 gesendet, %2 empfangen</translation>
    </message>
    <message>
        <source>the server&apos;s copy was filled again from this device</source>
        <translation>die Kopie auf dem Server wurde von diesem Gerät neu befüllt</translation>
    </message>
    <message>
        <source>Synced: </source>
        <translation>Synchronisiert: </translation>
    </message>
    <message>
        <source>the sync was interrupted</source>
        <translation>die Synchronisierung wurde unterbrochen</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>; nothing was synced</source>
        <translation>; nichts wurde synchronisiert</translation>
    </message>
    <message>
        <source>the photo %1 is missing here</source>
        <translation>das Foto %1 fehlt auf diesem Gerät</translation>
    </message>
    <message>
        <source>the photo %1 never arrived</source>
        <translation>das Foto %1 ist nie angekommen</translation>
    </message>
    <message>
        <source>waiting for the photo %1</source>
        <translation>warte auf das Foto %1</translation>
    </message>
    <message>
        <source>refused the photo %1: it is no JPEG</source>
        <translation>Foto %1 abgelehnt: kein JPEG</translation>
    </message>
    <message>
        <source>skipped the folder &quot;%1&quot;</source>
        <translation>Ordner „%1“ übersprungen</translation>
    </message>
    <message>
        <source>refused %1 of device %2: %3</source>
        <translation>%1 von Gerät %2 abgelehnt: %3</translation>
    </message>
    <message>
        <source>the clock of device %1 runs %2 ahead</source>
        <translation>die Uhr von Gerät %1 geht %2 vor</translation>
    </message>
    <message>
        <source>the data files changed during the sync</source>
        <translation>die Datendateien haben sich während der Synchronisierung geändert</translation>
    </message>
    <message>
        <source>the user name is missing</source>
        <translation>der Benutzername fehlt</translation>
    </message>
    <message>
        <source>; the password is asked for at each start</source>
        <translation>; das Passwort wird bei jedem Start abgefragt</translation>
    </message>
    <message>
        <source>no sync account</source>
        <translation>kein Synchronisierungskonto</translation>
    </message>
    <message>
        <source>wrong user name or password (401)</source>
        <translation>falscher Benutzername oder falsches Passwort (401)</translation>
    </message>
    <message>
        <source>no rights on the server folder (403)</source>
        <translation>keine Rechte für den Ordner auf dem Server (403)</translation>
    </message>
    <message>
        <source>the folder is missing on the server (%1)</source>
        <translation>der Ordner fehlt auf dem Server (%1)</translation>
    </message>
    <message>
        <source>the server is full (507)</source>
        <translation>der Server ist voll (507)</translation>
    </message>
    <message>
        <source>the server answered %1</source>
        <translation>der Server antwortete %1</translation>
    </message>
    <message>
        <source>the server address is not a web address</source>
        <translation>die Serveradresse ist keine Webadresse</translation>
    </message>
    <message>
        <source>plain http is only for this machine; use https</source>
        <translation>einfaches http nur für dieses Gerät; verwende https</translation>
    </message>
    <message>
        <source>the server address must start with https://</source>
        <translation>die Serveradresse muss mit https:// beginnen</translation>
    </message>
    <message>
        <source>the server&apos;s answer is larger than %1 MB</source>
        <translation>die Antwort des Servers ist größer als %1 MB</translation>
    </message>
    <message>
        <source>the server did not answer within %1 s</source>
        <translation>der Server hat nicht innerhalb von %1 s geantwortet</translation>
    </message>
    <message>
        <source>certificate refused: %1 (SHA-256 %2)</source>
        <translation>Zertifikat abgelehnt: %1 (SHA-256 %2)</translation>
    </message>
    <message>
        <source>server unreachable: %1</source>
        <translation>Server nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>the server&apos;s listing came back as %1, not as a listing</source>
        <translation>die Ordnerliste des Servers kam als %1 zurück, nicht als Liste</translation>
    </message>
    <message>
        <source>the server&apos;s listing was refused: %1</source>
        <translation>die Ordnerliste des Servers wurde abgelehnt: %1</translation>
    </message>
    <message>
        <source>the server answered %1 to a download</source>
        <translation>der Server antwortete %1 auf einen Download</translation>
    </message>
    <message>
        <source>batch %1 on the server was damaged; a fresh snapshot was sent past it</source>
        <translation>Paket %1 auf dem Server war beschädigt; ein neuer Gesamtstand wurde gesendet</translation>
    </message>
    <message>
        <source>batch %1 on the server was damaged and was sent again</source>
        <translation>Paket %1 auf dem Server war beschädigt und wurde erneut gesendet</translation>
    </message>
    <message>
        <source>the photo %1 was not sent: %2</source>
        <translation>das Foto %1 wurde nicht gesendet: %2</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>kein UTF-8-Text</translation>
    </message>
    <message>
        <source>row %1 is no row</source>
        <translation>Zeile %1 ist keine gültige Zeile</translation>
    </message>
    <message>
        <source>row %1 follows its end</source>
        <translation>Zeile %1 steht nach dem Ende</translation>
    </message>
    <message>
        <source>it lacks some of its rows</source>
        <translation>es fehlen Zeilen</translation>
    </message>
    <message>
        <source>its format is unknown</source>
        <translation>unbekanntes Format</translation>
    </message>
    <message>
        <source>its device identifier is malformed</source>
        <translation>ungültige Gerätekennung</translation>
    </message>
    <message>
        <source>its number is malformed</source>
        <translation>ungültige Nummer</translation>
    </message>
    <message>
        <source>its snapshot mark is malformed</source>
        <translation>ungültige Gesamtstand-Markierung</translation>
    </message>
    <message>
        <source>its covers list is malformed</source>
        <translation>ungültige Liste der enthaltenen Pakete</translation>
    </message>
    <message>
        <source>row %1 lacks its kind, identifier or clock</source>
        <translation>in Zeile %1 fehlen Art, Kennung oder Zeitstempel</translation>
    </message>
    <message>
        <source>row %1 names an unknown kind of record</source>
        <translation>Zeile %1 nennt eine unbekannte Art von Eintrag</translation>
    </message>
    <message>
        <source>row %1 has a malformed identifier</source>
        <translation>Zeile %1 hat eine ungültige Kennung</translation>
    </message>
    <message>
        <source>row %1 has a malformed clock</source>
        <translation>Zeile %1 hat einen ungültigen Zeitstempel</translation>
    </message>
    <message>
        <source>its clock is far in the future (%1)</source>
        <translation>Zeitstempel weit in der Zukunft (%1)</translation>
    </message>
    <message>
        <source>row %1 deletes and changes at once</source>
        <translation>Zeile %1 löscht und ändert zugleich</translation>
    </message>
    <message>
        <source>row %1 has a malformed deletion</source>
        <translation>Zeile %1 hat eine ungültige Löschung</translation>
    </message>
    <message>
        <source>row %1 names an unknown field %2</source>
        <translation>Zeile %1 nennt ein unbekanntes Feld %2</translation>
    </message>
    <message>
        <source>row %1 names a field twice</source>
        <translation>Zeile %1 nennt ein Feld doppelt</translation>
    </message>
    <message>
        <source>row %1 names two identifiers</source>
        <translation>Zeile %1 nennt zwei Kennungen</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>it is cut off</source>
        <translation>abgeschnitten</translation>
    </message>
    <message>
        <source>it names another device or number</source>
        <translation>nennt ein anderes Gerät oder eine andere Nummer</translation>
    </message>
    <message>
        <source>its two files name different devices</source>
        <translation>die beiden Dateien nennen verschiedene Geräte</translation>
    </message>
    <message>
        <source>its first row is malformed</source>
        <translation>die erste Zeile ist ungültig</translation>
    </message>
    <message>
        <source>%1 holds a record whose identifier &quot;%2&quot; is no number</source>
        <translation>%1 enthält einen Eintrag, dessen Kennung „%2“ keine Zahl ist</translation>
    </message>
    <message>
        <source>%1 holds two records with the identifier %2</source>
        <translation>%1 enthält zwei Einträge mit der Kennung %2</translation>
    </message>
    <message>
        <source>refused the photo %1: %2</source>
        <translation>Foto %1 abgelehnt: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>sent %n changes</source>
        <translation>
            <numerusform>%n Änderung gesendet</numerusform>
            <numerusform>%n Änderungen gesendet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>received %n changes</source>
        <translation>
            <numerusform>%n Änderung empfangen</numerusform>
            <numerusform>%n Änderungen empfangen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n conflicts resolved</source>
        <translation>
            <numerusform>%n Konflikt gelöst</numerusform>
            <numerusform>%n Konflikte gelöst</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n deleted records restored by later edits</source>
        <translation>
            <numerusform>%n gelöschter Eintrag durch eine spätere Änderung wiederhergestellt</numerusform>
            <numerusform>%n gelöschte Einträge durch spätere Änderungen wiederhergestellt</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not remove %1</source>
        <translation>%1 konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>it names &quot;%1&quot; outside the folder</source>
        <translation>nennt „%1“ außerhalb des Ordners</translation>
    </message>
    <message>
        <source>it names &quot;%1&quot;</source>
        <translation>nennt „%1“</translation>
    </message>
    <message>
        <source>malformed XML (%1)</source>
        <translation>fehlerhaftes XML (%1)</translation>
    </message>
    <message>
        <source>it is no WebDAV listing</source>
        <translation>ist keine WebDAV-Liste</translation>
    </message>
    <message>
        <source>the calendar on the server was not written: %1</source>
        <translation>der Kalender auf dem Server wurde nicht geschrieben: %1</translation>
    </message>
    <message>
        <source>row %1 has a malformed photo check</source>
        <translation>Zeile %1 hat eine fehlerhafte Fotoprüfung</translation>
    </message>
    <message>
        <source>row %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>the photo %1 came damaged; it is fetched again at the next sync</source>
        <translation>das Foto %1 kam beschädigt an; es wird bei der nächsten Synchronisierung erneut geholt</translation>
    </message>
    <message>
        <source>the keychain holds no password for %1</source>
        <translation>der Schlüsselbund hat kein Passwort für %1</translation>
    </message>
    <message>
        <source>made the missing folder %1 on the server</source>
        <translation>den fehlenden Ordner %1 auf dem Server angelegt</translation>
    </message>
    <message>
        <source>the sync was stopped</source>
        <translation>die Synchronisierung wurde angehalten</translation>
    </message>
    <message>
        <source>the server is too slow</source>
        <translation>der Server ist zu langsam</translation>
    </message>
    <message>
        <source>the connection broke off: %1</source>
        <translation>die Verbindung brach ab: %1</translation>
    </message>
    <message>
        <source>could not tell the server how far this device has read: %1</source>
        <translation>konnte dem Server nicht mitteilen, wie weit dieses Gerät gelesen hat: %1</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>it holds a record &quot;%1&quot;</source>
        <translation>sie enthält einen Datensatz „%1“</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>a file to send cannot be read again</source>
        <translation>eine zu sendende Datei kann nicht erneut gelesen werden</translation>
    </message>
    <message>
        <source>a received file could not be written here</source>
        <translation>eine empfangene Datei konnte hier nicht geschrieben werden</translation>
    </message>
    <message>
        <source>there is not enough free space here for it (%1 MB free)</source>
        <translation>dafür ist hier nicht genug Speicherplatz frei (%1 MB frei)</translation>
    </message>
</context>
</TS>
