{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil Tahoma;}}
{\colortbl ;\red0\green0\blue0;}
\uc1\pard\qc\plain\f0\fs17\cf1\b Page $PAGENUM$ of $PAGECOUNT$\par
\pard\plain\f0\fs17\cf1 caf\u233?}
