<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ArgumentFile</name>
    <message>
        <source>it holds a zero byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExifTool cannot read back a &quot;$&quot; or &quot;@&quot; in an argument that starts with a blank or &quot;#&quot;, is empty, holds a line break or has blanks around its &quot;=&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot pass &quot;%1&quot; through an argument file: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create a temporary folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CapturedRun</name>
    <message>
        <source>Unable to create a file for the output: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>no preset is named &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no set is named &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could be any of the presets %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could be any of the sets %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the settings file %1: %2; choose the tool for this run with --tool PATH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no %1 is set up: choose it under Options &gt; ExifTool Location... in the window, put %1 beside Corvane, or give --tool PATH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sets file names its own ExifTool, %1; it is not run here, %2 is (--tool chooses another)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this run is not kept in the history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the run history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the run history in %1 is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no run %1 in the history (corvane --history lists them)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run %1 is not undone: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>restored %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>left as it is: %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run %1: %2 of %3 files put back as they were before it
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no backups of run %1 deleted: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kept %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run %1: %2 backups deleted, %3 freed
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run %1 has no end in the history, so what failed in it is not known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>run %1 had no failed files: nothing to run
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder run %1 ran in, %2, is gone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the window needs a display, and there is none (DISPLAY and WAYLAND_DISPLAY are not set).
Presets and sets run without one: corvane --run-preset NAME [PATH...];
corvane --help lists the options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give only one of --run-preset, --run-sets, --list-presets, --list-sets, --history, --rerun, --rerun-failed, --undo-run and --delete-backups (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1 (a file name that begins with - goes after --)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--set needs NAME=VALUE, such as --set Artist=Jane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--tool needs a path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs the number of a run (see --history) or last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing to do: give --run-preset, --run-sets, --list-presets, --list-sets or --history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file names do not go with a run again: it takes the run&apos;s own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file names do not go with the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sets does not go with the history: a run kept there has its own arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--set does not go with the history: a run kept there has its own values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 goes only with a run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file names go only with --run-preset or --run-sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--print-command goes only with --run-preset or --run-sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--tool goes only with --run-preset or --run-sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--set goes only with --run-preset or --run-sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--run-sets needs names separated by single commas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try corvane --help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the sets file %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sets file %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; its backup %2 is whole and can be read with --sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is open in %2; its last saved state is used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>runs Perl code: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the parameters cannot be split into arguments: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--set %1: no set of this run asks for {{%1}}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set &quot;%1&quot; asks for {{%2}}: give --set %2=VALUE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--set %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the preview was stopped; its copies are removed and nothing was changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this run cannot be previewed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>restored %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--json goes only with --history or --preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--preview goes only with --run-preset or --run-sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give only one of --preview and --print-command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: corvane [FILE.sets]          (opens the window)
       corvane --run-preset NAME [--set NAME=VALUE]... [--sets FILE] [--tool PATH] [--print-command]
               [--jobs N] [--shard K/N] [--verbose] [--] [PATH...]
       corvane --run-sets NAME,NAME... [--set NAME=VALUE]... [--sets FILE] [--tool PATH] [--print-command]
               [--jobs N] [--shard K/N] [--verbose] [--] [PATH...]
       corvane --preview --run-preset NAME | --run-sets NAMES [--set NAME=VALUE]... [--sets FILE]
               [--tool PATH] [--json] [--] PATH...
       corvane --list-presets | --list-sets [--sets FILE] [--verbose]
       corvane --history [--json]
       corvane --rerun ID | --rerun-failed ID [--tool PATH] [--print-command] [--verbose]
       corvane --undo-run ID | --delete-backups ID
       corvane --help | --version

Runs ExifTool with a preset or with sets of a sets file, as the window&apos;s Run does,
without opening the window. The tool&apos;s output and errors go to this program&apos;s own,
and its exit code is this program&apos;s.

  --run-preset NAME   run the preset NAME (its exact name, or the one name that
                      matches when letter case is ignored) on the PATHs
  --run-sets NAMES    run these sets in this order, as if picked into the selection;
                      names are separated by commas, a comma in a name is written \,
  --set NAME=VALUE    the value of a set&apos;s {{NAME}} for this run, as the window asks
                      for it (repeatable); one that has a default may be left out
  --sets FILE         the sets file to read (default: the window&apos;s document); it is
                      only read, never written
  --tool PATH         the ExifTool to run this time; without it, yours: the one chosen
                      in the window (Options &gt; ExifTool Location...), else the one
                      beside Corvane, else the first in PATH. A sets file&apos;s own tool
                      is never run from here
  --print-command     print the command instead of running it
  --jobs N            share a run on many files among N ExifTool processes (auto: one
                      per core; 1: one process); the output reads as from one process.
                      Default: Options &gt; Parallel Runs in the window
  --shard K/N         run only the K-th of N parts of the files, so that N machines (or
                      jobs of a scheduler) share one run: the parts are the same on
                      every machine, share no file and together hold every file
  --preview           print what the run would change, file by file and tag by tag
                      (before -&gt; after, renames with names that are taken); ExifTool
                      writes only private copies, which are removed, so no file
                      changes. The first 50 files are shown and the rest counted
  --list-presets      print the presets&apos; names (with --verbose, also their sets)
  --list-sets         print the sets&apos; names (with --verbose, also their comments and
                      the arguments that run Perl code through ExifTool)
  --history           list the runs kept in the history, newest first, one a line
  --json              with --history or --preview: JSON, for a program to read
  --rerun ID          run a past run again: the same arguments on the same files,
                      in the same folder (ID: the run&apos;s number, or last)
  --rerun-failed ID   run a past run again on the files that ExifTool reported as
                      failed in it
  --undo-run ID       put back the backups (NAME_original) of the files that run
                      wrote; a file changed since the run is left as it is
  --delete-backups ID remove the backups that run made, where the edited file is
                      still beside them
  --verbose           say more; while running, on standard error
  --help              print this text
  --version           print the program&apos;s version
  --                  everything after it is a PATH; a name that ExifTool would read
                      as an option reaches it as ./NAME

Exit status: the tool&apos;s own, or one of Corvane&apos;s:
  64  the command line is wrong
  65  a set&apos;s parameters cannot be split into arguments
  66  the sets file is missing or cannot be read
  67  no preset or set has that name, or several have it
  68  the history has no run of that ID, or cannot be read
  69  no ExifTool is set up, or it could not be started
  70  the run cannot be previewed (it reads standard input or more arguments,
      runs several commands, or writes files of its own)
  71  --undo-run or --delete-backups left some files as they were
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 goes only with --run-preset or --run-sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not go with --preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>the single quote at character %1 is never closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the double quote at character %1 is never closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the backslash at character %1 ends the text and escapes nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the parameters: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>process %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>process %1 on %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a program and its process</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 day</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2, for %3)</source>
        <comment>a program, its process and how long it holds the file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is open in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the damaged original could not be kept as %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has changed on disk since it was opened or last saved</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Placeholders</name>
    <message>
        <source>the placeholder at character %1 is never closed (a literal {{ is written {{{{)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the placeholder at character %1 is not {{Name}}, {{Name=default}} or {{Name:kind}} (a name holds letters, digits and _)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the placeholder at character %1 has an empty choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the placeholder at character %1 has the unknown kind &quot;%2&quot; (known: text, timeshift, file, folder, datetime, choice(a|b))</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the placeholder at character %1: its default %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{{%1}} is asked for as %2 and as %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too many placeholders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no value for {{%1}}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{{%1}}: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time shift such as +1:30 or -0:0:1 2:00:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date and time such as 2024:05:01 12:00:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no folder &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not one of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message>
        <source>running, or ended without a record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not started, or its exit code is not known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exit code %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 unchanged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (run %2 again)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was written by a newer Corvane (history version %2; this one knows %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run history %1 was damaged; it is kept as %2 and a new history begins.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run could not be recorded in the history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output was not kept: the disk holding the history is full or cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output was not kept: the disk holding the history is full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The end of the run could not be recorded in the history: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no run %1 in the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the run has no end in the history (still running, or Corvane ended during it), so which files it wrote is not known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the run was already undone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the run kept no backups (it ran with -overwrite_original), so there is nothing to put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the run&apos;s record is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExifTool kept no backup of it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its backup (_original) was there before this run, so putting it back would also take back earlier changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is no longer there (renamed, moved or deleted since the run)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it changed since the run (its size or time is not what the run left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its backup (_original) is gone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the run wrote no files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the run has no end in the history, so which backups it made is not known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the run was undone: its backups were put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the run kept no backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[... %1 bytes of output not kept ...]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is gone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its backup (_original) changed since the run (its size or time is not what the run left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file the run moved it to, %1, is gone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file the run moved it to, %1, changed since the run (its size or time is not what the run left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moved back from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another file has its old name now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removed; the run made it from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file it was made from, %1, is gone, so it may be the only copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a file and why it is kept</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the edited file is not beside it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it changed since the run, so it is not this run&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunSummary</name>
    <message>
        <source>An error happened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file matched the condition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[The output is cut short from byte %1 on: it could not be kept (%2). The tool goes on.]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 File %2 (%3) had begun.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 File %2 (%3) had begun and is either written whole or left as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tool showed no sign of work for %1 s after Stop and was killed: a file may be left half-written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one of the files of this run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left behind by the stopped run (Corvane deleted nothing): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit code %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output is incomplete: only its first %1 bytes could be kept (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 error line</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n error lines</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 warning line</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n warning lines</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2 (F8 goes to the next one).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (F8 goes to the next one).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StarterOffer</name>
    <message>
        <source>You have no parameter sets yet.

Begin with the starter catalogue (%1 sets and %2 presets)? You can change or delete them all later.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolArguments</name>
    <message>
        <source>This run may write, so it runs without -j and shows no table. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This run prints a format of its own, so it runs without -j and shows no table. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-j added for the Results table. </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolChoice</name>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This sets file names its own ExifTool:

%1

The one you chose is:

%2

Yes runs the sets file&apos;s tool, No runs yours, Cancel runs nothing. The answer holds for this sets file until Corvane ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Which ExifTool?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

This sets file names its own ExifTool (shown above). Run asks first whether to run it or yours: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UiText</name>
    <message>
        <source>Unable to write to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets files (*.sets);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Argument files (*.args *.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is saved, but no backup of the previous version could be kept as %2: %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VeskUtils</name>
    <message>
        <source>it does not start: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it did not answer -ver within %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it answered -ver with nothing (exit code %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it answered -ver with &quot;%1&quot;, not a version number</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TApplication</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TArgumentFiles</name>
    <message>
        <source>Save as Argument File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as Argument File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The parameters cannot be split into arguments: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExifTool could not read argument %1 (%2) back from a file: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>selection</source>
        <comment>a file name</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TCatalogueList</name>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Argument File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please press OK to confirm deletion of set &quot;%1&quot;.<byte value="xd"/>
<byte value="xd"/>
Note: Deleting a set will also remove all references to it in your presets and current selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Argument File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Argument %1 of %2 is not UTF-8 text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Argument %1 of %2 holds a line break, which a set&apos;s parameters cannot carry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From the argument file %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TConsoleBox</name>
    <message>
        <source>(%1 of earlier output not shown)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1 of earlier output not shown; %2 in all)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TConsoleFind</name>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Previous (Shift+F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Next (F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TConsolePart</name>
    <message>
        <source>See Help menu for program documentation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find in the console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Error or Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Error or Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Output As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save what the tool printed in its last run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy what the tool printed in its last run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Console</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Output of the Last Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Output of the Last Run As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExifTool output</source>
        <comment>a file name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output is too large for the clipboard. Use Save Output As... to keep it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TDocumentController</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <comment>the step taken back</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <comment>the step done again</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane - %1</source>
        <comment>the window&apos;s title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (read-only)</source>
        <comment>the window&apos;s title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is open in %2.

That computer may still be using it. Open it read-only (Corvane then does not save it), or take it over if that Corvane is no longer running?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Read-Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take Over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is still held by %2; it is open read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is open in %2.

Open it read-only? Corvane then does not save it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <comment>a file and what is wrong with it</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2.

Its backup %3 is a whole sets file, as it was one save earlier: %5 set(s) and %6 preset(s). Open the backup instead, edit the damaged document anyway, or open it read-only? Corvane keeps the damaged original as %4 before it first saves over it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2.

Corvane keeps the original as %3 before it first saves over it. Edit the document anyway, or open it read-only?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is open read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has changed on disk since Corvane opened or last saved it.

Overwrite it (what is there now is kept as %1.bak), save the document as another file, or cancel?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As Another File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The damaged original of %1 is kept as %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane could not save %1: %2.

Close without saving? The changes since the last save are then lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane could not save %1: %2.

The settings could not be saved either: %3

Close without saving? The changes since the last save are then lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved, so the window&apos;s place and the options of this session are not kept. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TDocumentFiles</name>
    <message>
        <source>Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(none)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no longer there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not exist.

Start a new, empty document under this name? It is written at the first save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane could not save %1: %2.

Open %3 without saving? The changes since the last save are then lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is open read-only and has changes that are not saved.

Save them as another file before %2 is opened?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has changes that are not saved.

Save them before %2 is opened?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane - %1</source>
        <comment>the window&apos;s title</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TExportDialog</name>
    <message>
        <source>&quot;%1&quot;</source>
        <comment>a name quoted in a list</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the names of a list</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everything: all sets and all presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets (with the sets they use):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also the current selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some of what %1 holds is in your document already, with other content:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 set: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n sets: %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 preset: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n presets: %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Keep both (the imported ones get a number, such as &quot;Name (2)&quot;), replace yours with the imported ones, or skip them? The answer holds for all of them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <comment>a set&apos;s name and its Perl code</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some sets in %1 have ExifTool run Perl code, which can do anything your account can:

%2

Import them only if you trust where the file comes from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n added</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n replaced</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n skipped</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already there</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported from %1.

Sets: %2
Presets: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::THistoryView</name>
    <message>
        <source>Run History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Again on Failed Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as Argument File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo This Run...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Backups of This Run...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: a preset, a set, an argument, a file name...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run %1, %2, from the window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run %1, %2, from the command line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run %1, %2, from the %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, again of run %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outcome: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool: %1 (ExifTool %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No backups kept (-overwrite_original).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files and folders given (%1):
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written (%1):
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (renamed or moved from %2)</source>
        <translation>%1 (umbenannt oder verschoben von %2)</translation>
    </message>
    <message>
        <source>%1 (new, made from %2)</source>
        <translation>%1 (neu, erstellt aus %2)</translation>
    </message>
    <message>
        <source>Failed (%1):
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unchanged (%1):
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not matching -if (%1):
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output (%1 bytes):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as Argument File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExifTool could not read argument %1 back from a file: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/run-%1.args</source>
        <comment>a file name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Argument files (*.args);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo This Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run %1 was not undone: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 files put back as they were before run %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was left as it is: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Backups of This Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the backups (_original) that run %1 made? The run can then no longer be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 backups deleted, %2 freed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No backups deleted: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put back the files that run %1 wrote from the backups ExifTool kept, move the files it renamed back, and remove the files it made? A file changed since the run is left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <comment>a file and how it was put back</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TKeptExifTool</name>
    <message>
        <source>Unable to make a channel for the commands: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the channel for the commands: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An argument cannot be passed to a kept ExifTool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create a file for the output: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TOptionsMenu</name>
    <message>
        <source>ExifTool Location...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Console Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Captured runs show how far ExifTool is, file by file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep ExifTool Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Sets On Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program files (*.exe);;All files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExifTool Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExifTool %1

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

is not ExifTool: %2.

Use it all the same?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parallel Runs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A run on %1 files or more is shared among this many ExifTool processes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TPresetsList</name>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load the preset and run it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset</source>
        <comment>the name of a preset given none</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Preset Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Preset Down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TResultsColumnsForm</name>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TResultsView</name>
    <message>
        <source>Filter rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the selected cells for a spreadsheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Table As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the table as CSV or JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose and order the columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Tags of the File</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s), reading...</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s), reading...</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1. %2</source>
        <comment>the files shown, then a problem</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExifTool results</source>
        <comment>a file name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv);;JSON files (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All tags</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TRunController</name>
    <message>
        <source>Cannot be run: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments: none.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments (%1), one per line between [ and ]:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
ExifTool was given no files: drop photos or folders on the window, or use Choose Files &amp; Run... or Browse Folder &amp; Run... in the Run menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run With Selected Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Without Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview Full Command Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop the running program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Results as Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read runs without JSON or CSV output get -j and fill the Results table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Past runs: run again, undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select location of %1 under Options menu, then try again.

You can also put %1 to the same folder as Corvane.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not started: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) passed through an argument file. </source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Starting program...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch failed (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be passed exactly: its name is not valid UTF-8, and the folder picker changed it; drop the folder on the window instead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>1 folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n folders</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>files and folders</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>files in a folder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in %2 and %3</source>
        <comment>files in a folder and in others</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 other folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n other folders</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Run without Capture Console Output: its output went to the terminal Corvane was started from and is not kept.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TRunProgress</name>
    <message>
        <source>%1 of %2 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 more run waits; Stop cancels it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n more runs wait; Stop cancels them.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 elapsed, estimating time left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 elapsed, about %2 left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TRunTargets</name>
    <message>
        <source>Browse Folder &amp;&amp; Run...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Files &amp;&amp; Run...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run with the selected parameters on files you choose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Again on the Same Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run the selected parameters on the files or folder of the last run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select folder that contains files you want to process with ExifTool:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) dropped. </source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TSelectionList</name>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selected Set Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selected Set Down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TSharing</name>
    <message>
        <source>Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An export cannot replace the document that is open. Please choose another file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is open in %2. Please choose another file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>holds no sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <comment>a file and what is wrong with it</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <comment>the step Undo takes back</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TValuesForm</name>
    <message>
        <source>+1:30 is an hour and a half later; -0:0:1 2:00:00 a day and two hours earlier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values for This Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected sets ask for these values:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (set &quot;%2&quot;):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <comment>a value&apos;s name and what is wrong with it</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TfrmEditSet</name>
    <message>
        <source>Edit Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include name of this set when generating name for new preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command line &amp;parameters (switches to pass to %1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;mments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quick swap group ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot be run: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No arguments.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n argument(s): %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Asks at run time for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the names of a list</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter name for your paramter set!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>corvane::TfrmMain</name>
    <message>
        <source>Available parameter sets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;homepage&quot;&gt;Corvane&lt;/a&gt; %1 by Vesk Software for Phil Harvey&apos;s &lt;a href=&quot;https://exiftool.org/&quot;&gt;ExifTool&lt;/a&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Selected parameter sets: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documentation (Online)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a command&apos;s hint and its keys</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Corvane</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
