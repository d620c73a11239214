old="$(dpkg-query -W -f='${Conffiles}' "$PACKAGE" | \
    sed -n -e "\\'^ $CONFFILE ' { s/x$//; p }")"
n="$((count + 1))" # comment
echo $'it\'s' # comment
x=$(echo "a ) b") # comment
