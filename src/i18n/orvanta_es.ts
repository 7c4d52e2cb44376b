<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ADSHTML</name>
    <message>
        <source>Close Window</source>
        <translation>Cerrar ventana</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>ActionBarButton</name>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completar</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Calculadora</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Our apps</source>
        <translation>Nuestras apps</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Correo</translation>
    </message>
</context>
<context>
    <name>AskToExit</name>
    <message>
        <source>Do you want to exit Orvanta?</source>
        <translation>¿Quieres salir de Orvanta?</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>Quedarme</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>BackupArchiveDialog</name>
    <message>
        <source>Choose a backup</source>
        <translation>Elige una copia de seguridad</translation>
    </message>
</context>
<context>
    <name>BackupSection</name>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <source>Back up now</source>
        <translation>Crear copia ahora</translation>
    </message>
    <message>
        <source>Backup progress</source>
        <translation>Progreso de la copia de seguridad</translation>
    </message>
    <message>
        <source>Share the newest backup</source>
        <translation>Compartir la copia más reciente</translation>
    </message>
    <message>
        <source>Restore…</source>
        <translation>Restaurar…</translation>
    </message>
    <message>
        <source>Restore a backup file</source>
        <translation>Restaurar un archivo de copia de seguridad</translation>
    </message>
    <message>
        <source>Automatic backups (tap one to restore it)</source>
        <translation>Copias automáticas (toca una para restaurarla)</translation>
    </message>
    <message>
        <source>No automatic backups yet: the app makes one each day.</source>
        <translation>Aún no hay copias automáticas: la app hace una cada día.</translation>
    </message>
    <message>
        <source>Restore the backup of %1</source>
        <translation>Restaurar la copia del %1</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Restore this backup</source>
        <translation>Restaurar esta copia de seguridad</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Do not restore</source>
        <translation>No restaurar</translation>
    </message>
    <message>
        <source>Restore this backup?</source>
        <translation>¿Restaurar esta copia de seguridad?</translation>
    </message>
</context>
<context>
    <name>BackupSettings</name>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
</context>
<context>
    <name>BusyIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>CalendarExport</name>
    <message>
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>Export to calendar</source>
        <translation>Exportar al calendario</translation>
    </message>
    <message>
        <source>Share the calendar file</source>
        <translation>Compartir el archivo del calendario</translation>
    </message>
</context>
<context>
    <name>Deletions</name>
    <message>
        <source>The project was not deleted.</source>
        <translation>No se ha eliminado el proyecto.</translation>
    </message>
    <message>
        <source>The project was deleted, but the notes of its tasks were not.</source>
        <translation>Se ha eliminado el proyecto, pero no las notas de sus tareas.</translation>
    </message>
    <message>
        <source>The project was deleted, but its tasks were not.</source>
        <translation>Se ha eliminado el proyecto, pero no sus tareas.</translation>
    </message>
    <message>
        <source>The task was not deleted.</source>
        <translation>No se ha eliminado la tarea.</translation>
    </message>
    <message>
        <source>The task was deleted, but its notes were not.</source>
        <translation>Se ha eliminado la tarea, pero no sus notas.</translation>
    </message>
</context>
<context>
    <name>MsgBox</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>NewTask</name>
    <message>
        <source>New tasks</source>
        <translation>Nuevas tareas</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1. Task name</source>
        <translation>%1. Nombre de la tarea</translation>
    </message>
    <message>
        <source>Project: %1</source>
        <translation>Proyecto: %1</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Obligatorio</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Importancia</translation>
    </message>
    <message>
        <source>Importance of task %1</source>
        <translation>Importancia de la tarea %1</translation>
    </message>
    <message>
        <source> (optional)</source>
        <translation> (opcional)</translation>
    </message>
    <message>
        <source>Save tasks</source>
        <translation>Guardar tareas</translation>
    </message>
</context>
<context>
    <name>NoteView</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>Photo of note #</source>
        <translation>Foto de la nota #</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Export photo</source>
        <translation>Exportar foto</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Delete note</source>
        <translation>Eliminar nota</translation>
    </message>
</context>
<context>
    <name>OrvantaHomeView</name>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>Nuevo proyecto</translation>
    </message>
    <message>
        <source>Projects</source>
        <translation>Proyectos</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Our apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>Close menu</source>
        <translation>Cerrar menú</translation>
    </message>
    <message>
        <source>Add project</source>
        <translation>Añadir proyecto</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>OrvantaHomeViewInnerClass0</name>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiempo</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Presupuesto</translation>
    </message>
</context>
<context>
    <name>OurApps</name>
    <message>
        <source>Tell your friends about Orvanta, or try more apps by its maker.</source>
        <translation>Habla de Orvanta a tus amigos o prueba más apps de su creador.</translation>
    </message>
    <message>
        <source>Share Orvanta</source>
        <translation>Compartir Orvanta</translation>
    </message>
    <message>
        <source>More apps</source>
        <translation>Más apps</translation>
    </message>
    <message>
        <source>Photo editor</source>
        <translation>Editor de fotos</translation>
    </message>
</context>
<context>
    <name>PhotoPickerDialog</name>
    <message>
        <source>Choose a photo</source>
        <translation>Elige una foto</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Up to the parent folder</source>
        <translation>Ir a la carpeta superior</translation>
    </message>
    <message>
        <source>Folders and photos</source>
        <translation>Carpetas y fotos</translation>
    </message>
    <message>
        <source>Folder %1</source>
        <translation>Carpeta %1</translation>
    </message>
    <message>
        <source>No photos in this folder.</source>
        <translation>No hay fotos en esta carpeta.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>ProjectFormView</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Project name</source>
        <translation>Nombre del proyecto</translation>
    </message>
    <message>
        <source>Name of the goal or project</source>
        <translation>Nombre del objetivo o proyecto</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Fixed term</source>
        <translation>Plazo fijo</translation>
    </message>
    <message>
        <source>Unlimited time</source>
        <translation>Sin límite</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Fecha de inicio</translation>
    </message>
    <message>
        <source>Start day</source>
        <translation>Día de inicio</translation>
    </message>
    <message>
        <source>Start month</source>
        <translation>Mes de inicio</translation>
    </message>
    <message>
        <source>Start year</source>
        <translation>Año de inicio</translation>
    </message>
    <message>
        <source>End date</source>
        <translation>Fecha de fin</translation>
    </message>
    <message>
        <source>End day</source>
        <translation>Día de fin</translation>
    </message>
    <message>
        <source>End month</source>
        <translation>Mes de fin</translation>
    </message>
    <message>
        <source>End year</source>
        <translation>Año de fin</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Presupuesto</translation>
    </message>
    <message>
        <source>Budget amount</source>
        <translation>Importe del presupuesto</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
</context>
<context>
    <name>Projects</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Add tasks</source>
        <translation>Añadir tareas</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Tareas</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ProjectsInnerClass0</name>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
</context>
<context>
    <name>RateWin</name>
    <message>
        <source>Thank you for using Orvanta!
If you like it, please take a moment to rate it.</source>
        <translation>¡Gracias por usar Orvanta!
Si te gusta, tómate un momento para valorarla.</translation>
    </message>
    <message>
        <source>Do not show again</source>
        <translation>No volver a mostrar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Rate now</source>
        <translation>Valorar ahora</translation>
    </message>
</context>
<context>
    <name>ReminderSection</name>
    <message>
        <source>Remind me before projects end</source>
        <translation>Recordarme antes de que terminen los proyectos</translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation>Hora del día</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>Remind before the end</source>
        <translation>Recordar antes del final</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 día</translation>
    </message>
    <message>
        <source>3 days</source>
        <translation>3 días</translation>
    </message>
    <message>
        <source>1 week</source>
        <translation>1 semana</translation>
    </message>
</context>
<context>
    <name>ReminderSettings</name>
    <message>
        <source>Reminders</source>
        <translation>Recordatorios</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Buscando</translation>
    </message>
    <message>
        <source>Projects, tasks and notes</source>
        <translation>Proyectos, tareas y notas</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completado</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Lists</source>
        <translation>Listas</translation>
    </message>
    <message>
        <source>Hide completed projects</source>
        <translation>Ocultar proyectos completados</translation>
    </message>
    <message>
        <source>Hide completed tasks</source>
        <translation>Ocultar tareas completadas</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Tamaño de letra</translation>
    </message>
    <message>
        <source>The new size shows at once; Save keeps it, Back returns to the size before.</source>
        <translation>El nuevo tamaño se aplica al momento; «Guardar» lo mantiene y «Atrás» vuelve al anterior.</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sincronización</translation>
    </message>
    <message>
        <source>Your devices through your own WebDAV server</source>
        <translation>Sus dispositivos a través de su propio servidor WebDAV</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <source>Back up now, share or restore a backup</source>
        <translation>Hacer una copia ahora, compartirla o restaurarla</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Recordatorios</translation>
    </message>
    <message>
        <source>Before a project ends, at the time you choose</source>
        <translation>Antes de que termine un proyecto, a la hora que elijas</translation>
    </message>
</context>
<context>
    <name>ShareSheetPanel</name>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Send by e-mail</source>
        <translation>Enviar por correo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>SyncSection</name>
    <message>
        <source>Sync</source>
        <translation>Sincronización</translation>
    </message>
    <message>
        <source>Server address, e.g. https://cloud.example/dav/</source>
        <translation>Dirección del servidor, p. ej. https://cloud.example/dav/</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Dirección del servidor</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Password or app password</source>
        <translation>Contraseña o contraseña de aplicación</translation>
    </message>
    <message>
        <source>Save and sync</source>
        <translation>Guardar y sincronizar</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Sincronizar ahora</translation>
    </message>
    <message>
        <source>Accept this server&apos;s certificate</source>
        <translation>Aceptar el certificado de este servidor</translation>
    </message>
    <message>
        <source>Stop syncing</source>
        <translation>Dejar de sincronizar</translation>
    </message>
    <message>
        <source>Not synced yet</source>
        <translation>Aún no sincronizado</translation>
    </message>
    <message>
        <source>Account saved</source>
        <translation>Cuenta guardada</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Sincronizando…</translation>
    </message>
    <message>
        <source>Sync stopped; the data on this device stay</source>
        <translation>Sincronización detenida; los datos de este dispositivo se conservan</translation>
    </message>
    <message>
        <source>Last attempt, %1: %2</source>
        <translation>Último intento, %1: %2</translation>
    </message>
    <message>
        <source>Last successful sync: %1</source>
        <translation>Última sincronización correcta: %1</translation>
    </message>
    <message>
        <source>Trust this server?</source>
        <translation>¿Confiar en este servidor?</translation>
    </message>
    <message>
        <source>Compare this fingerprint with the one your server shows: %1</source>
        <translation>Compare esta huella con la que muestra su servidor: %1</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Do not trust this server</source>
        <translation>No confiar en este servidor</translation>
    </message>
    <message>
        <source>Automatic syncs wait for your password: this device keeps it only until the app closes. Type your password, then Save and sync.</source>
        <translation>Las sincronizaciones automáticas esperan su contraseña: este dispositivo solo la guarda hasta que se cierra la app. Escriba su contraseña y luego «Guardar y sincronizar».</translation>
    </message>
    <message>
        <source>Type your password, then Save and sync</source>
        <translation>Escriba su contraseña y luego «Guardar y sincronizar»</translation>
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
        <translation>Sincronización</translation>
    </message>
</context>
<context>
    <name>Tasks</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save progress</source>
        <translation>Guardar progreso</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>Gastos</translation>
    </message>
    <message>
        <source>Save expenses</source>
        <translation>Guardar gastos</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Pasos</translation>
    </message>
    <message>
        <source>Step calculator</source>
        <translation>Calculadora de pasos</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>Añadir nota</translation>
    </message>
    <message>
        <source>No notes yet. Add one through the Add note button.</source>
        <translation>Aún no hay notas. Añade una con el botón «Añadir nota».</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Its notes and their photos are deleted too.</source>
        <translation>También se eliminarán sus notas y sus fotos.</translation>
    </message>
    <message>
        <source>Task name</source>
        <translation>Nombre de la tarea</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Importancia</translation>
    </message>
    <message>
        <source>Work out the progress from steps</source>
        <translation>Calcular el progreso por pasos</translation>
    </message>
    <message>
        <source>Current step</source>
        <translation>Paso actual</translation>
    </message>
    <message>
        <source>Total steps</source>
        <translation>Pasos totales</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>New note</source>
        <translation>Nueva nota</translation>
    </message>
    <message>
        <source>Write your note</source>
        <translation>Escribe tu nota</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Photo of the new note</source>
        <translation>Foto de la nueva nota</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Add a photo</source>
        <translation>Añadir una foto</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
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
        <translation>Tema</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>The theme shows at once; Save on the settings keeps it.</source>
        <translation>El tema se ve al instante; «Guardar» en los ajustes lo conserva.</translation>
    </message>
</context>
<context>
    <name>UndoBar</name>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
</context>
<context>
    <name>orvanta::ADSHTML</name>
    <message>
        <source>Close Window</source>
        <translation>Cerrar ventana</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Loading advertisement...</source>
        <translation>Cargando anuncio…</translation>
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
        <translation>Creando copia de seguridad…</translation>
    </message>
    <message>
        <source>Backup failed: %1</source>
        <translation>No se pudo crear la copia de seguridad: %1</translation>
    </message>
    <message>
        <source>There is no backup to share yet: tap &quot;Back up now&quot; first.</source>
        <translation>Aún no hay ninguna copia para compartir: toca primero «Crear copia ahora».</translation>
    </message>
    <message>
        <source>Share the backup</source>
        <translation>Compartir la copia de seguridad</translation>
    </message>
    <message>
        <source>This device cannot share files.</source>
        <translation>Este dispositivo no puede compartir archivos.</translation>
    </message>
    <message>
        <source>Checking the backup…</source>
        <translation>Comprobando la copia de seguridad…</translation>
    </message>
    <message>
        <source>Restoring…</source>
        <translation>Restaurando…</translation>
    </message>
    <message numerus="yes">
        <source>%n projects</source>
        <translation>
            <numerusform>%n proyecto</numerusform>
            <numerusform>%n proyectos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <translation>
            <numerusform>%n tarea</numerusform>
            <numerusform>%n tareas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n notes</source>
        <translation>
            <numerusform>%n nota</numerusform>
            <numerusform>%n notas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photos</source>
        <translation>
            <numerusform>%n foto</numerusform>
            <numerusform>%n fotos</numerusform>
        </translation>
    </message>
    <message>
        <source>Restore the backup of %1? It holds %2, %3, %4 and %5. They replace the data on this phone, which is saved as an automatic backup first.</source>
        <translation>¿Restaurar la copia del %1? Contiene %2, %3, %4 y %5. Sustituirán los datos de este dispositivo, que antes se guardarán en una copia automática.</translation>
    </message>
    <message>
        <source>Backup restored: %1, %2, %3 and %4.</source>
        <translation>Copia de seguridad restaurada: %1, %2, %3 y %4.</translation>
    </message>
    <message>
        <source>Saved in %1: %2</source>
        <translation>Guardada en %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>Backing up… %1 of %n photos</source>
        <translation>
            <numerusform>Creando copia de seguridad… %1 de %n foto</numerusform>
            <numerusform>Creando copia de seguridad… %1 de %n fotos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::CalendarExport</name>
    <message>
        <source>Exported to %1 in Documents</source>
        <translation>Exportado a %1 en Documentos</translation>
    </message>
    <message>
        <source>There is no calendar file to share yet: tap &quot;Export to calendar&quot; first.</source>
        <translation>Aún no hay ningún archivo de calendario para compartir: toca primero «Exportar al calendario».</translation>
    </message>
    <message>
        <source>Share the calendar</source>
        <translation>Compartir el calendario</translation>
    </message>
    <message>
        <source>This device cannot share files.</source>
        <translation>Este dispositivo no puede compartir archivos.</translation>
    </message>
</context>
<context>
    <name>orvanta::DBusNotifier</name>
    <message>
        <source>Mark project complete</source>
        <translation>Marcar el proyecto como completado</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>orvanta::DesktopArchivePicker</name>
    <message>
        <source>Backups (*.zip *.ZIP)</source>
        <translation>Copias de seguridad (*.zip *.ZIP)</translation>
    </message>
</context>
<context>
    <name>orvanta::DesktopPhotoPicker</name>
    <message>
        <source>Images (%1)</source>
        <translation>Imágenes (%1)</translation>
    </message>
</context>
<context>
    <name>orvanta::EditProject</name>
    <message>
        <source>Edit project</source>
        <translation>Editar proyecto</translation>
    </message>
    <message>
        <source>[Err] unable to save the project! Try again</source>
        <translation>[Error] No se pudo guardar el proyecto. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>This project is no longer stored</source>
        <translation>Este proyecto ya no está guardado</translation>
    </message>
</context>
<context>
    <name>orvanta::FontSizeList</name>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
</context>
<context>
    <name>orvanta::NewProject</name>
    <message>
        <source>New project</source>
        <translation>Nuevo proyecto</translation>
    </message>
    <message>
        <source>Project has been added successfully</source>
        <translation>Proyecto añadido correctamente</translation>
    </message>
    <message>
        <source>[Err] unable to create a new database file! Try again</source>
        <translation>[Error] No se pudo crear el archivo de datos. Inténtalo de nuevo.</translation>
    </message>
</context>
<context>
    <name>orvanta::NewTask</name>
    <message>
        <source>Invalid %1.Task name</source>
        <translation>Nombre de la tarea %1 no válido</translation>
    </message>
    <message>
        <source>Tasks has been added successfully</source>
        <translation>Tareas añadidas correctamente</translation>
    </message>
    <message>
        <source>[Err] unable to create a new database file! Try again</source>
        <translation>[Error] No se pudo crear el archivo de datos. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baja</translation>
    </message>
</context>
<context>
    <name>orvanta::NoteView</name>
    <message>
        <source>Note #</source>
        <translation>Nota #</translation>
    </message>
    <message>
        <source> Error: File not found </source>
        <translation> Error: archivo no encontrado </translation>
    </message>
    <message>
        <source> Uncompressing progress: </source>
        <translation> Descomprimiendo: </translation>
    </message>
    <message>
        <source>exported successfully to Orvanta Folder.</source>
        <translation>Exportada a la carpeta Orvanta.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete note #</source>
        <translation>Se eliminará la nota #</translation>
    </message>
    <message>
        <source>the photo could not be encoded</source>
        <translation>no se pudo codificar la foto</translation>
    </message>
    <message>
        <source>Not exported: %1</source>
        <translation>No exportada: %1</translation>
    </message>
    <message>
        <source>Orvanta in Documents is a link or no folder</source>
        <translation>Orvanta en Documentos es un enlace o no es una carpeta</translation>
    </message>
    <message>
        <source>This note cannot be deleted: it has no valid id</source>
        <translation>No se puede eliminar esta nota: no tiene un identificador válido</translation>
    </message>
</context>
<context>
    <name>orvanta::OrvantaHomeView</name>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Goal planning and project management, offline.</source>
        <translation>Planifica objetivos y proyectos, sin conexión.</translation>
    </message>
    <message>
        <source>Add new Goal or Project through the plus + button</source>
        <translation>Añade un objetivo o proyecto con el botón +</translation>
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
        <translation>%1/%2 días</translation>
    </message>
    <message>
        <source>Task: %1</source>
        <translation>Tareas: %1</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Trabajo</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Personal</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Casa</translation>
    </message>
    <message>
        <source>Budget over</source>
        <translation>Presupuesto superado</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Sin límite</translation>
    </message>
    <message>
        <source>Time over</source>
        <translation>Plazo vencido</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source> (Budget %1)</source>
        <translation> (Presupuesto %1)</translation>
    </message>
    <message>
        <source>Progress %1</source>
        <translation>Progreso %1</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>Tiempo %1</translation>
    </message>
    <message>
        <source>Budget %1 (%2 %)</source>
        <translation>Presupuesto %1 (%2 %)</translation>
    </message>
    <message numerus="yes">
        <source>%1 To %2  ( %n Days )</source>
        <translation>
            <numerusform>%1 a %2  ( %n día )</numerusform>
            <numerusform>%1 a %2  ( %n días )</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 To %2  (Time is over before %n Days )</source>
        <translation>
            <numerusform>%1 a %2  (venció hace %n día )</numerusform>
            <numerusform>%1 a %2  (venció hace %n días )</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 To %2  (Remaining time to start %n Days )</source>
        <translation>
            <numerusform>%1 a %2  (empieza en %n día )</numerusform>
            <numerusform>%1 a %2  (empieza en %n días )</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Completed in %1 (Before %n days)</source>
        <translation>
            <numerusform>Completado el %1 (hace %n día)</numerusform>
            <numerusform>Completado el %1 (hace %n días)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::OurApps</name>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>#Orvanta is a powerful app for Goal Planning and Project Management to try ! </source>
        <translation>#Orvanta es una app potente para planificar objetivos y gestionar proyectos. ¡Pruébala! </translation>
    </message>
    <message>
        <source>Share:</source>
        <translation>Compartir:</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>The link could not be opened: %1</source>
        <translation>No se pudo abrir el enlace: %1</translation>
    </message>
</context>
<context>
    <name>orvanta::PhotoPipeline</name>
    <message>
        <source> Loading...</source>
        <translation> Cargando…</translation>
    </message>
    <message>
        <source>Browsing Unsupported. use File Browser</source>
        <translation>No se puede explorar. Usa el explorador de archivos.</translation>
    </message>
    <message>
        <source>Image load failed. use file browser</source>
        <translation>No se pudo cargar la imagen. Usa el explorador de archivos.</translation>
    </message>
    <message>
        <source>Please select a local photo and make sure the file is not remotely such as GoogleDrive or dropbox etc..</source>
        <translation>Elige una foto guardada en el dispositivo, no en un servicio remoto como Google Drive o Dropbox.</translation>
    </message>
    <message>
        <source>Please select a local photo and make sure the file is not remotely such as GoogleDrive ,Picasso or dropbox etc..</source>
        <translation>Elige una foto guardada en el dispositivo, no en un servicio remoto como Google Drive, Picasso o Dropbox.</translation>
    </message>
    <message>
        <source>The photo could not be stored. %1</source>
        <translation>No se pudo guardar la foto. %1</translation>
    </message>
    <message>
        <source>The photo is damaged: only part of it could be read</source>
        <translation>La foto está dañada: solo se pudo leer una parte</translation>
    </message>
</context>
<context>
    <name>orvanta::ProjectForm</name>
    <message>
        <source>Home</source>
        <translation>Casa</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Trabajo</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Personal</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Invalid date</source>
        <translation>Fecha no válida</translation>
    </message>
    <message>
        <source>Invalid End Date Equals Start Date</source>
        <translation>No válida: la fecha de fin es igual a la de inicio</translation>
    </message>
    <message>
        <source>End Date before Today!</source>
        <translation>¡La fecha de fin es anterior a hoy!</translation>
    </message>
    <message>
        <source>End Date before the Start Date!</source>
        <translation>¡La fecha de fin es anterior a la de inicio!</translation>
    </message>
    <message>
        <source>Invalid project name</source>
        <translation>Nombre de proyecto no válido</translation>
    </message>
    <message>
        <source>Unlimited time</source>
        <translation>Tiempo ilimitado</translation>
    </message>
    <message>
        <source>Due date </source>
        <translation>Vence el </translation>
    </message>
    <message>
        <source>Jan.1</source>
        <translation>Ene.1</translation>
    </message>
    <message>
        <source>Feb.2</source>
        <translation>Feb.2</translation>
    </message>
    <message>
        <source>Mar.3</source>
        <translation>Mar.3</translation>
    </message>
    <message>
        <source>Apr.4</source>
        <translation>Abr.4</translation>
    </message>
    <message>
        <source>May.5</source>
        <translation>May.5</translation>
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
        <translation>Ago.8</translation>
    </message>
    <message>
        <source>Sep.9</source>
        <translation>Sep.9</translation>
    </message>
    <message>
        <source>Oct.10</source>
        <translation>Oct.10</translation>
    </message>
    <message>
        <source>Nov.11</source>
        <translation>Nov.11</translation>
    </message>
    <message>
        <source>Dec.12</source>
        <translation>Dic.12</translation>
    </message>
</context>
<context>
    <name>orvanta::Projects</name>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completar</translation>
    </message>
    <message>
        <source>Add new tasks through the plus + button</source>
        <translation>Añade tareas con el botón +</translation>
    </message>
    <message>
        <source>Are you sure you want to resume the project (</source>
        <translation>¿Seguro que quieres reanudar el proyecto (</translation>
    </message>
    <message>
        <source>) ?</source>
        <translation>)?</translation>
    </message>
    <message>
        <source>Are you sure you want to complete the project (</source>
        <translation>¿Seguro que quieres completar el proyecto (</translation>
    </message>
    <message>
        <source>The project could not be completed.</source>
        <translation>No se pudo completar el proyecto.</translation>
    </message>
    <message>
        <source>The project could not be resumed.</source>
        <translation>No se pudo reanudar el proyecto.</translation>
    </message>
    <message>
        <source>You can change the settings to hide or show completed projects through settings window</source>
        <translation>Puedes ocultar o mostrar los proyectos completados en Ajustes</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the project (</source>
        <translation>¿Seguro que quieres eliminar el proyecto (</translation>
    </message>
</context>
<context>
    <name>orvanta::ProjectsInnerClass0</name>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baja</translation>
    </message>
    <message>
        <source>Completed in </source>
        <translation>Completada el </translation>
    </message>
    <message>
        <source>Last Update </source>
        <translation>Última modificación: </translation>
    </message>
    <message numerus="yes">
        <source> (Before %n days)</source>
        <translation>
            <numerusform> (hace %n día)</numerusform>
            <numerusform> (hace %n días)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>orvanta::ReminderSection</name>
    <message>
        <source>Reminders are on: every day at %1</source>
        <translation>Los recordatorios están activados: cada día a las %1</translation>
    </message>
    <message>
        <source>Reminders are off</source>
        <translation>Los recordatorios están desactivados</translation>
    </message>
</context>
<context>
    <name>orvanta::Search</name>
    <message>
        <source>Search</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Nothing found for “%1”</source>
        <translation>No se encontró nada para «%1»</translation>
    </message>
    <message>
        <source>This project is no longer there: it was deleted meanwhile.</source>
        <translation>Este proyecto ya no existe: se eliminó mientras tanto.</translation>
    </message>
    <message>
        <source>This task is no longer there: it was deleted meanwhile.</source>
        <translation>Esta tarea ya no existe: se eliminó mientras tanto.</translation>
    </message>
    <message>
        <source>This note is no longer there: it was deleted meanwhile.</source>
        <translation>Esta nota ya no existe: se eliminó mientras tanto.</translation>
    </message>
</context>
<context>
    <name>orvanta::SearchHitModel</name>
    <message>
        <source>Projects</source>
        <translation>Proyectos</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Tareas</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completado</translation>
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
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>The font size was not saved: %1</source>
        <translation>No se guardó el tamaño de letra: %1</translation>
    </message>
    <message>
        <source>The settings were not saved: %1</source>
        <translation>No se guardaron los ajustes: %1</translation>
    </message>
    <message>
        <source>The theme was not saved: %1</source>
        <translation>No se guardó el tema: %1</translation>
    </message>
</context>
<context>
    <name>orvanta::SystemdReminderTimer</name>
    <message>
        <source>The reminder timer could not be set: %1</source>
        <translation>No se pudo programar el temporizador de recordatorios: %1</translation>
    </message>
</context>
<context>
    <name>orvanta::Tasks</name>
    <message>
        <source>Tap on Save button to save Progress value</source>
        <translation>Toca «Guardar» para guardar el progreso</translation>
    </message>
    <message>
        <source>Tap on Save button to save Expenses value</source>
        <translation>Toca «Guardar» para guardar los gastos</translation>
    </message>
    <message>
        <source>You can change the settings to hide or show completed tasks through settings window</source>
        <translation>Puedes ocultar o mostrar las tareas completadas en Ajustes</translation>
    </message>
    <message>
        <source>[Err] unable to save the task! Try again</source>
        <translation>[Error] No se pudo guardar la tarea. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>[Err] unable to save the note! Try again</source>
        <translation>[Error] No se pudo guardar la nota. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>Enter the values</source>
        <translation>Introduce los valores</translation>
    </message>
    <message>
        <source>invalid values. Must be current step smaller than Totalsteps</source>
        <translation>Valores no válidos: el paso actual debe ser menor que el total de pasos.</translation>
    </message>
    <message>
        <source>Progress value is </source>
        <translation>Progreso: </translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Baja</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Completar</translation>
    </message>
    <message>
        <source>Are you sure you want to resume the task (</source>
        <translation>¿Seguro que quieres reanudar la tarea (</translation>
    </message>
    <message>
        <source>Are you sure you want to complete the task (</source>
        <translation>¿Seguro que quieres completar la tarea (</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the task (</source>
        <translation>¿Seguro que quieres eliminar la tarea (</translation>
    </message>
</context>
<context>
    <name>orvanta::Trash</name>
    <message>
        <source>Could not create the folder %1</source>
        <translation>No se pudo crear la carpeta %1</translation>
    </message>
    <message>
        <source>Nothing was kept to undo.</source>
        <translation>No hay nada que deshacer.</translation>
    </message>
    <message>
        <source>Could not read %1</source>
        <translation>No se pudo leer %1</translation>
    </message>
    <message>
        <source>The deletion can no longer be undone: the data has changed since.</source>
        <translation>Ya no se puede deshacer la eliminación: los datos han cambiado desde entonces.</translation>
    </message>
    <message>
        <source>The trash journal cannot be read.</source>
        <translation>No se puede leer el registro de la papelera.</translation>
    </message>
</context>
<context>
    <name>orvanta::UndoBar</name>
    <message>
        <source>Project deleted</source>
        <translation>Proyecto eliminado</translation>
    </message>
    <message>
        <source>Task deleted</source>
        <translation>Tarea eliminada</translation>
    </message>
    <message>
        <source>Note deleted</source>
        <translation>Nota eliminada</translation>
    </message>
    <message numerus="yes">
        <source>%n items deleted</source>
        <translation>
            <numerusform>%n elemento eliminado</numerusform>
            <numerusform>%n elementos eliminados</numerusform>
        </translation>
    </message>
    <message>
        <source>Project “%1” deleted</source>
        <translation>Proyecto «%1» eliminado</translation>
    </message>
    <message>
        <source>Task “%1” deleted</source>
        <translation>Tarea «%1» eliminada</translation>
    </message>
    <message>
        <source>Note “%1” deleted</source>
        <translation>Nota «%1» eliminada</translation>
    </message>
</context>
<context>
    <name>orvanta::backup</name>
    <message>
        <source>This backup is damaged: %1</source>
        <translation>Esta copia está dañada: %1</translation>
    </message>
    <message>
        <source>its list of files cannot be read</source>
        <translation>no se puede leer su lista de archivos</translation>
    </message>
    <message>
        <source>This backup holds too many files (%1)</source>
        <translation>Esta copia contiene demasiados archivos (%1)</translation>
    </message>
    <message>
        <source>This backup holds a file that is not the app&apos;s: %1</source>
        <translation>Esta copia contiene un archivo que no es de la app: %1</translation>
    </message>
    <message>
        <source>This backup holds %1 twice</source>
        <translation>Esta copia contiene %1 dos veces</translation>
    </message>
    <message>
        <source>This backup holds a link, not a file: %1</source>
        <translation>Esta copia contiene un enlace, no un archivo: %1</translation>
    </message>
    <message>
        <source>This backup holds something that is not a file: %1</source>
        <translation>Esta copia contiene algo que no es un archivo: %1</translation>
    </message>
    <message>
        <source>This backup is encrypted: %1</source>
        <translation>Esta copia está cifrada: %1</translation>
    </message>
    <message>
        <source>This backup uses a compression this app cannot read: %1</source>
        <translation>Esta copia usa una compresión que la app no puede leer: %1</translation>
    </message>
    <message>
        <source>%1 gives no size</source>
        <translation>%1 no indica su tamaño</translation>
    </message>
    <message>
        <source>This backup is too large to restore: its files unpack to more than %1 GiB</source>
        <translation>Esta copia es demasiado grande para restaurarla: descomprimidos, sus archivos ocupan más de %1 GiB</translation>
    </message>
    <message>
        <source>This backup is too large to restore: %1 is larger than %2 MiB</source>
        <translation>Esta copia es demasiado grande para restaurarla: %1 ocupa más de %2 MiB</translation>
    </message>
    <message>
        <source>%1 cannot be unpacked (%2)</source>
        <translation>No se puede descomprimir %1 (%2)</translation>
    </message>
    <message>
        <source>%1 does not match its checksum</source>
        <translation>%1 no coincide con su suma de comprobación</translation>
    </message>
    <message>
        <source>%1 unpacks to more than it claims</source>
        <translation>%1 ocupa más de lo que indica al descomprimirlo</translation>
    </message>
    <message>
        <source>%1 is shorter than it claims</source>
        <translation>%1 es más corto de lo que indica</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>falta %1</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>no se puede leer %1</translation>
    </message>
    <message>
        <source>This file is not a backup of this app: %1 does not name its format</source>
        <translation>Este archivo no es una copia de esta app: %1 no indica su formato</translation>
    </message>
    <message>
        <source>This backup was made by a newer version of the app (format %1); update the app to restore it</source>
        <translation>Esta copia se hizo con una versión más reciente de la app (formato %1); actualiza la app para restaurarla</translation>
    </message>
    <message>
        <source>This backup lists a file that is not the app&apos;s: %1</source>
        <translation>Esta copia menciona un archivo que no es de la app: %1</translation>
    </message>
    <message>
        <source>This backup lists %1 twice</source>
        <translation>Esta copia menciona %1 dos veces</translation>
    </message>
    <message>
        <source>%1 does not have the size its manifest gives</source>
        <translation>%1 no tiene el tamaño que indica el manifiesto</translation>
    </message>
    <message>
        <source>This backup holds a file its manifest does not list: %1</source>
        <translation>Esta copia contiene un archivo que su manifiesto no menciona: %1</translation>
    </message>
    <message>
        <source>%1 is not a data file of this app (%2)</source>
        <translation>%1 no es un archivo de datos de esta app (%2)</translation>
    </message>
    <message>
        <source>its list of files is missing; the file may be cut off</source>
        <translation>falta su lista de archivos; puede que el archivo esté incompleto</translation>
    </message>
    <message>
        <source>This file is not a backup: it is not a ZIP archive</source>
        <translation>Este archivo no es una copia: no es un archivo ZIP</translation>
    </message>
    <message>
        <source>its list of files is broken</source>
        <translation>su lista de archivos está dañada</translation>
    </message>
    <message>
        <source>This backup cannot be read: not enough memory</source>
        <translation>No se puede leer esta copia: no hay memoria suficiente</translation>
    </message>
    <message>
        <source>This backup cannot be read: %1</source>
        <translation>No se puede leer esta copia: %1</translation>
    </message>
    <message>
        <source>Could not open the backup: %1</source>
        <translation>No se pudo abrir la copia: %1</translation>
    </message>
    <message>
        <source>This file is not a backup: it is not a regular file</source>
        <translation>Este archivo no es una copia: no es un archivo normal</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>No se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>Could not copy %1: %2</source>
        <translation>No se pudo copiar %1: %2</translation>
    </message>
    <message>
        <source>Could not create the folder %1: %2</source>
        <translation>No se pudo crear la carpeta %1: %2</translation>
    </message>
    <message>
        <source>Could not start the archive: %1</source>
        <translation>No se pudo crear el archivo ZIP: %1</translation>
    </message>
    <message>
        <source>Could not write the backup: %1</source>
        <translation>No se pudo escribir la copia: %1</translation>
    </message>
    <message>
        <source>Could not create the folder %1</source>
        <translation>No se pudo crear la carpeta %1</translation>
    </message>
    <message>
        <source>Could not open the folder %1: %2</source>
        <translation>No se pudo abrir la carpeta %1: %2</translation>
    </message>
    <message>
        <source>%1 is a link or a file, not a folder</source>
        <translation>%1 es un enlace o un archivo, no una carpeta</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>No se pudo abrir %1: %2</translation>
    </message>
    <message>
        <source>Another backup or restore is running; try again when it has finished.</source>
        <translation>Ya hay una copia o una restauración en curso; inténtalo de nuevo cuando termine.</translation>
    </message>
    <message>
        <source>Could not lock %1: %2</source>
        <translation>No se pudo bloquear %1: %2</translation>
    </message>
    <message>
        <source>Could not unpack %1: %2</source>
        <translation>No se pudo descomprimir %1: %2</translation>
    </message>
    <message>
        <source>Could not put %1 in place: %2</source>
        <translation>No se pudo colocar %1 en su sitio: %2</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>No se pudo eliminar %1: %2</translation>
    </message>
    <message>
        <source>Could not sync the unpacked backup</source>
        <translation>No se pudo guardar en disco la copia descomprimida</translation>
    </message>
    <message>
        <source>The current data could not be saved first, so nothing was restored: %1</source>
        <translation>No se pudieron guardar antes los datos actuales, así que no se restauró nada: %1</translation>
    </message>
    <message>
        <source>The backup could not be restored: %1</source>
        <translation>No se pudo restaurar la copia: %1</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>no es texto UTF-8</translation>
    </message>
    <message>
        <source>a row holds text outside its fields</source>
        <translation>una fila tiene texto fuera de sus campos</translation>
    </message>
    <message>
        <source>a field has no name</source>
        <translation>un campo no tiene nombre</translation>
    </message>
    <message>
        <source>a row&apos;s end is broken</source>
        <translation>el final de una fila está dañado</translation>
    </message>
    <message>
        <source>a field&apos;s name is broken</source>
        <translation>el nombre de un campo está dañado</translation>
    </message>
    <message>
        <source>a row ends inside a field</source>
        <translation>una fila termina dentro de un campo</translation>
    </message>
    <message>
        <source>its last row is cut off</source>
        <translation>su última fila está cortada</translation>
    </message>
    <message>
        <source>it holds NUL bytes</source>
        <translation>contiene bytes NUL</translation>
    </message>
    <message>
        <source>it holds text outside its rows</source>
        <translation>contiene texto fuera de sus filas</translation>
    </message>
    <message>
        <source>note %1: %2</source>
        <translation>nota %1: %2</translation>
    </message>
</context>
<context>
    <name>orvanta::calendar</name>
    <message>
        <source>Progress: %1 %</source>
        <translation>Progreso: %1 %</translation>
    </message>
    <message>
        <source>Time: %1/%2 Days</source>
        <translation>Tiempo: %1/%2 días</translation>
    </message>
    <message>
        <source>Budget: %1, spent %2</source>
        <translation>Presupuesto: %1, gastado %2</translation>
    </message>
    <message>
        <source>Completed on %1</source>
        <translation>Completado el %1</translation>
    </message>
</context>
<context>
    <name>orvanta::data</name>
    <message>
        <source>Could not create the folder %1</source>
        <translation>No se pudo crear la carpeta %1</translation>
    </message>
    <message>
        <source>Could not lock %1: %2</source>
        <translation>No se pudo bloquear %1: %2</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>No es un archivo normal</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>No se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>No se pudo eliminar %1: %2</translation>
    </message>
    <message>
        <source>it names another note&apos;s photo</source>
        <translation>nombra la foto de otra nota</translation>
    </message>
    <message>
        <source>its attachment &quot;%1&quot; is no photo name</source>
        <translation>su adjunto «%1» no es un nombre de foto</translation>
    </message>
</context>
<context>
    <name>orvanta::reminders</name>
    <message>
        <source>%1 % done</source>
        <translation>%1 % hecho</translation>
    </message>
    <message>
        <source>, %1 of the budget left</source>
        <translation>, quedan %1 del presupuesto</translation>
    </message>
    <message>
        <source>, budget over by %1</source>
        <translation>, presupuesto superado en %1</translation>
    </message>
    <message>
        <source>%1 ends today</source>
        <translation>%1 termina hoy</translation>
    </message>
    <message>
        <source>%1 ends tomorrow</source>
        <translation>%1 termina mañana</translation>
    </message>
    <message numerus="yes">
        <source>%1 ends in %n days</source>
        <translation>
            <numerusform>%1 termina en %n día</numerusform>
            <numerusform>%1 termina en %n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 ended %n days ago with %2</source>
        <translation>
            <numerusform>%1 terminó hace %n día con %2</numerusform>
            <numerusform>%1 terminó hace %n días con %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n open tasks</source>
        <translation>
            <numerusform>%n tarea abierta</numerusform>
            <numerusform>%n tareas abiertas</numerusform>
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
        <translation>Error de sincronización: %1</translation>
    </message>
    <message>
        <source>photos %1 sent, %2 received</source>
        <translation>fotos: %1 enviadas, %2 recibidas</translation>
    </message>
    <message>
        <source>the server&apos;s copy was filled again from this device</source>
        <translation>la copia del servidor se volvió a llenar desde este dispositivo</translation>
    </message>
    <message>
        <source>Synced: </source>
        <translation>Sincronizado: </translation>
    </message>
    <message>
        <source>the sync was interrupted</source>
        <translation>la sincronización se interrumpió</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
    <message>
        <source>; nothing was synced</source>
        <translation>; no se sincronizó nada</translation>
    </message>
    <message>
        <source>the photo %1 is missing here</source>
        <translation>falta la foto %1 en este dispositivo</translation>
    </message>
    <message>
        <source>the photo %1 never arrived</source>
        <translation>la foto %1 no llegó nunca</translation>
    </message>
    <message>
        <source>waiting for the photo %1</source>
        <translation>esperando la foto %1</translation>
    </message>
    <message>
        <source>refused the photo %1: it is no JPEG</source>
        <translation>foto %1 rechazada: no es un JPEG</translation>
    </message>
    <message>
        <source>skipped the folder &quot;%1&quot;</source>
        <translation>carpeta «%1» omitida</translation>
    </message>
    <message>
        <source>refused %1 of device %2: %3</source>
        <translation>%1 del dispositivo %2 rechazado: %3</translation>
    </message>
    <message>
        <source>the clock of device %1 runs %2 ahead</source>
        <translation>el reloj del dispositivo %1 va %2 adelantado</translation>
    </message>
    <message>
        <source>the data files changed during the sync</source>
        <translation>los archivos de datos cambiaron durante la sincronización</translation>
    </message>
    <message>
        <source>the user name is missing</source>
        <translation>falta el nombre de usuario</translation>
    </message>
    <message>
        <source>; the password is asked for at each start</source>
        <translation>; la contraseña se pedirá en cada inicio</translation>
    </message>
    <message>
        <source>no sync account</source>
        <translation>no hay cuenta de sincronización</translation>
    </message>
    <message>
        <source>wrong user name or password (401)</source>
        <translation>usuario o contraseña incorrectos (401)</translation>
    </message>
    <message>
        <source>no rights on the server folder (403)</source>
        <translation>sin permisos en la carpeta del servidor (403)</translation>
    </message>
    <message>
        <source>the folder is missing on the server (%1)</source>
        <translation>la carpeta no existe en el servidor (%1)</translation>
    </message>
    <message>
        <source>the server is full (507)</source>
        <translation>el servidor está lleno (507)</translation>
    </message>
    <message>
        <source>the server answered %1</source>
        <translation>el servidor respondió %1</translation>
    </message>
    <message>
        <source>the server address is not a web address</source>
        <translation>la dirección del servidor no es una dirección web</translation>
    </message>
    <message>
        <source>plain http is only for this machine; use https</source>
        <translation>http sin cifrar solo para este equipo; usa https</translation>
    </message>
    <message>
        <source>the server address must start with https://</source>
        <translation>la dirección del servidor debe empezar por https://</translation>
    </message>
    <message>
        <source>the server&apos;s answer is larger than %1 MB</source>
        <translation>la respuesta del servidor supera los %1 MB</translation>
    </message>
    <message>
        <source>the server did not answer within %1 s</source>
        <translation>el servidor no respondió en %1 s</translation>
    </message>
    <message>
        <source>certificate refused: %1 (SHA-256 %2)</source>
        <translation>certificado rechazado: %1 (SHA-256 %2)</translation>
    </message>
    <message>
        <source>server unreachable: %1</source>
        <translation>servidor inaccesible: %1</translation>
    </message>
    <message>
        <source>the server&apos;s listing came back as %1, not as a listing</source>
        <translation>el listado del servidor llegó como %1, no como listado</translation>
    </message>
    <message>
        <source>the server&apos;s listing was refused: %1</source>
        <translation>se rechazó el listado del servidor: %1</translation>
    </message>
    <message>
        <source>the server answered %1 to a download</source>
        <translation>el servidor respondió %1 a una descarga</translation>
    </message>
    <message>
        <source>batch %1 on the server was damaged; a fresh snapshot was sent past it</source>
        <translation>el lote %1 del servidor estaba dañado; se envió un estado completo nuevo</translation>
    </message>
    <message>
        <source>batch %1 on the server was damaged and was sent again</source>
        <translation>el lote %1 del servidor estaba dañado y se volvió a enviar</translation>
    </message>
    <message>
        <source>the photo %1 was not sent: %2</source>
        <translation>la foto %1 no se envió: %2</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>no es texto UTF-8</translation>
    </message>
    <message>
        <source>row %1 is no row</source>
        <translation>la fila %1 no es una fila válida</translation>
    </message>
    <message>
        <source>row %1 follows its end</source>
        <translation>la fila %1 está después del final</translation>
    </message>
    <message>
        <source>it lacks some of its rows</source>
        <translation>le faltan filas</translation>
    </message>
    <message>
        <source>its format is unknown</source>
        <translation>formato desconocido</translation>
    </message>
    <message>
        <source>its device identifier is malformed</source>
        <translation>identificador de dispositivo no válido</translation>
    </message>
    <message>
        <source>its number is malformed</source>
        <translation>número no válido</translation>
    </message>
    <message>
        <source>its snapshot mark is malformed</source>
        <translation>marca de estado completo no válida</translation>
    </message>
    <message>
        <source>its covers list is malformed</source>
        <translation>lista de lotes incluidos no válida</translation>
    </message>
    <message>
        <source>row %1 lacks its kind, identifier or clock</source>
        <translation>a la fila %1 le falta el tipo, el identificador o la hora</translation>
    </message>
    <message>
        <source>row %1 names an unknown kind of record</source>
        <translation>la fila %1 nombra un tipo de registro desconocido</translation>
    </message>
    <message>
        <source>row %1 has a malformed identifier</source>
        <translation>la fila %1 tiene un identificador no válido</translation>
    </message>
    <message>
        <source>row %1 has a malformed clock</source>
        <translation>la fila %1 tiene una hora no válida</translation>
    </message>
    <message>
        <source>its clock is far in the future (%1)</source>
        <translation>su hora está muy en el futuro (%1)</translation>
    </message>
    <message>
        <source>row %1 deletes and changes at once</source>
        <translation>la fila %1 borra y cambia a la vez</translation>
    </message>
    <message>
        <source>row %1 has a malformed deletion</source>
        <translation>la fila %1 tiene un borrado no válido</translation>
    </message>
    <message>
        <source>row %1 names an unknown field %2</source>
        <translation>la fila %1 nombra un campo desconocido %2</translation>
    </message>
    <message>
        <source>row %1 names a field twice</source>
        <translation>la fila %1 nombra un campo dos veces</translation>
    </message>
    <message>
        <source>row %1 names two identifiers</source>
        <translation>la fila %1 nombra dos identificadores</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>está vacío</translation>
    </message>
    <message>
        <source>it is cut off</source>
        <translation>está cortado</translation>
    </message>
    <message>
        <source>it names another device or number</source>
        <translation>nombra otro dispositivo u otro número</translation>
    </message>
    <message>
        <source>its two files name different devices</source>
        <translation>sus dos archivos nombran dispositivos distintos</translation>
    </message>
    <message>
        <source>its first row is malformed</source>
        <translation>su primera fila no es válida</translation>
    </message>
    <message>
        <source>%1 holds a record whose identifier &quot;%2&quot; is no number</source>
        <translation>%1 contiene un registro cuyo identificador «%2» no es un número</translation>
    </message>
    <message>
        <source>%1 holds two records with the identifier %2</source>
        <translation>%1 contiene dos registros con el identificador %2</translation>
    </message>
    <message>
        <source>refused the photo %1: %2</source>
        <translation>foto %1 rechazada: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>sent %n changes</source>
        <translation>
            <numerusform>%n cambio enviado</numerusform>
            <numerusform>%n cambios enviados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>received %n changes</source>
        <translation>
            <numerusform>%n cambio recibido</numerusform>
            <numerusform>%n cambios recibidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n conflicts resolved</source>
        <translation>
            <numerusform>%n conflicto resuelto</numerusform>
            <numerusform>%n conflictos resueltos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n deleted records restored by later edits</source>
        <translation>
            <numerusform>%n registro borrado recuperado por un cambio posterior</numerusform>
            <numerusform>%n registros borrados recuperados por cambios posteriores</numerusform>
        </translation>
    </message>
    <message>
        <source>Could not remove %1</source>
        <translation>No se pudo eliminar %1</translation>
    </message>
    <message>
        <source>it names &quot;%1&quot; outside the folder</source>
        <translation>nombra «%1» fuera de la carpeta</translation>
    </message>
    <message>
        <source>it names &quot;%1&quot;</source>
        <translation>nombra «%1»</translation>
    </message>
    <message>
        <source>malformed XML (%1)</source>
        <translation>XML mal formado (%1)</translation>
    </message>
    <message>
        <source>it is no WebDAV listing</source>
        <translation>no es un listado WebDAV</translation>
    </message>
    <message>
        <source>the calendar on the server was not written: %1</source>
        <translation>el calendario del servidor no se escribió: %1</translation>
    </message>
    <message>
        <source>row %1 has a malformed photo check</source>
        <translation>la fila %1 tiene una comprobación de foto mal formada</translation>
    </message>
    <message>
        <source>row %1: %2</source>
        <translation>fila %1: %2</translation>
    </message>
    <message>
        <source>the photo %1 came damaged; it is fetched again at the next sync</source>
        <translation>la foto %1 llegó dañada; se vuelve a descargar en la próxima sincronización</translation>
    </message>
    <message>
        <source>the keychain holds no password for %1</source>
        <translation>el llavero no guarda ninguna contraseña para %1</translation>
    </message>
    <message>
        <source>made the missing folder %1 on the server</source>
        <translation>se creó en el servidor la carpeta que faltaba %1</translation>
    </message>
    <message>
        <source>the sync was stopped</source>
        <translation>la sincronización se detuvo</translation>
    </message>
    <message>
        <source>the server is too slow</source>
        <translation>el servidor es demasiado lento</translation>
    </message>
    <message>
        <source>the connection broke off: %1</source>
        <translation>la conexión se cortó: %1</translation>
    </message>
    <message>
        <source>could not tell the server how far this device has read: %1</source>
        <translation>no se pudo decir al servidor hasta dónde ha leído este dispositivo: %1</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>no se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>no se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>it holds a record &quot;%1&quot;</source>
        <translation>contiene un registro «%1»</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>a file to send cannot be read again</source>
        <translation>un archivo que enviar no se puede volver a leer</translation>
    </message>
    <message>
        <source>a received file could not be written here</source>
        <translation>un archivo recibido no se pudo escribir aquí</translation>
    </message>
    <message>
        <source>there is not enough free space here for it (%1 MB free)</source>
        <translation>no hay espacio libre suficiente aquí para él (%1 MB libres)</translation>
    </message>
</context>
</TS>
