target=${1%"${1##*[!/]}"}
: ${gettext_datadir="${datarootdir}/share"}
echo "${x:-"a b"}" it\'s \"quoted\"
cat << HERE_EOF
It doesn't end here
HERE_EOF
cat <<\END
it's $literal
END
while read -r c; do echo "$c"; done <<< "$classnames"
echo after # comment
